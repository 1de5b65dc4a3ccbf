#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/globals.h"
#include "window_harness.h"

namespace {

const QString kExampleProfile = ExampleFile(QStringLiteral("profil.txt"));

}  // namespace

// After every dialog and box, however it was closed, the window is active again and the next
// click works. Driven with real X input: the fault lies between the X server, the window
// manager and Qt, where synthetic events never go.
class DialogActivationTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void init() {
    QVERIFY(harness.Open());
    // Selecting the tab computes nothing; only the focus entering the page does.
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
  }
  void cleanup() { harness.Close(); }

  // The operator types the whole path while the name box's completion list is open, and
  // presses Return.
  void typedPathWithTheCompletionListOpen() {
    bool listWasOpen = false;
    WhenModalShown([&listWasOpen](QWidget& modal) {
      auto* dialog = qobject_cast<QFileDialog*>(&modal);
      QVERIFY(dialog != nullptr);
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(QTest::qWaitFor([name] { return name->hasFocus() && name->isActiveWindow(); },
                              kStateTimeout));
      QVERIFY(RealType(*dialog, kExampleProfile));
      QVERIFY(QTest::qWaitFor([name] { return name->text() == kExampleProfile; }, kStateTimeout));
      QAbstractItemView* list = name->completer()->popup();
      QVERIFY(QTest::qWaitFor([list] { return list->isVisible(); }, kStateTimeout));
      listWasOpen = true;
      QVERIFY(RealKeys(*dialog, QStringLiteral("Return")));
    });
    QVERIFY(RealKeys(harness.Form(), QStringLiteral("ctrl+o")));
    QTRY_VERIFY_WITH_TIMEOUT(listWasOpen, kStateTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(harness.Marks(QStringLiteral("StringGridSE"), 2),
                              QStringLiteral("X   "), kStateTimeout);
#ifdef Q_OS_WIN
    // Under Wine the window takes the keys again but stays inactive for Qt (its menu greyed)
    // after a dialog that closed with the completion list open. Windows itself is not tested.
    // A plain wait: QTRY_ would wait twice as long again after the expected failure.
    QEXPECT_FAIL("", "Wine does not activate the window again", Abort);
    QVERIFY(AwaitActive(harness.Form()));
#endif
    ExpectTheNextClickToWork();
    QCOMPARE(harness.Field(QStringLiteral("Korrelation")).text(), QStringLiteral("0.81"));
  }

  void informationBoxClosedWithReturn() {
    LoadExampleProfile();
    bool shown = false;
    WhenModalShown([&shown](QWidget& modal) {
      QVERIFY(AwaitActive(modal));
      shown = true;
      QVERIFY(RealKeys(modal, QStringLiteral("Return")));
    });
    QVERIFY(RealKeys(harness.Form(), QStringLiteral("alt+i")));  // the menu bar's "&Info"
    QTRY_VERIFY_WITH_TIMEOUT(shown, kStateTimeout);
    ExpectTheNextClickToWork();
  }

  void closeQuestionClosedWithEscape() {
    LoadExampleProfile();
    harness.ClickTab(QStringLiteral("TabSheetFE"));
    harness.ClickCell(QStringLiteral("StringGridFE"), 2, 1);
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
    bool asked = false;
    WhenModalShown([&asked](QWidget& modal) {
      QVERIFY(qobject_cast<QMessageBox*>(&modal) != nullptr);
      QVERIFY(AwaitActive(modal));
      asked = true;
      QVERIFY(RealKeys(modal, QStringLiteral("Escape")));
    });
    QVERIFY(RealKeys(harness.Form(), QStringLiteral("ctrl+q")));
    QTRY_VERIFY_WITH_TIMEOUT(asked, kStateTimeout);
    QVERIFY(harness.Form().isVisible());
    ExpectTheNextClickToWork();
  }

 private:
  void LoadExampleProfile() const {
    harness.OpenProfile(kExampleProfile);
    QCOMPARE(harness.Marks(QStringLiteral("StringGridSE"), 2), QStringLiteral("X   "));
  }

  // Active again, and a real click into the profile page's per-item table gives it the focus,
  // which computes the profile.
  void ExpectTheNextClickToWork() const {
    QVERIFY(AwaitActive(harness.Form()));
    StringGrid& table = harness.Grid(QStringLiteral("StringGridPSEFE"));
    QCOMPARE(table.CellText(2, 36), QString());
    const QRect cell = table.visualRect(table.model()->index(20, 1));
    QVERIFY(RealClick(*table.viewport(), cell.center()));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), &table, kStateTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(table.CellText(2, 36), QString::number(SEINT[36]), kStateTimeout);
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
  }

  WindowHarness harness;
};

QTEST_MAIN(DialogActivationTest)
#include "dialog_activation_test.moc"
