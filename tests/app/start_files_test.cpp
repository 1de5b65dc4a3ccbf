#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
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

const QString kExamples = QFileInfo(ExampleFile(QStringLiteral("profil.txt"))).absolutePath();

std::string Example(const char* name) {
  return QFile::encodeName(ExampleFile(QLatin1String(name))).toStdString();
}

// The lines of an example file, as its reader should take them.
QStringList Lines(const char* name) {
  QFile file(ExampleFile(QLatin1String(name)));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
}

// The marks of an answer value, as a sheet row shows them.
QString MarksOf(const QString& value) {
  QString marks(4, u' ');
  marks[4 - value.toInt()] = u'X';
  return marks;
}

}  // namespace

// Files named on the command line load at start, after the preset, as their menu commands
// load them.
class StartFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetUpApplication(); }
  void cleanup() {
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    harness.Close();
  }

  void allFourLoadAfterThePreset() {
    QVERIFY(harness.Open({.items = Example("items.txt"),
                          .scales = Example("skalen.txt"),
                          .norms = Example("normen-dezimalpunkt.txt"),
                          .profile = Example("profil.txt"),
                          .person = std::nullopt}));
    const QStringList answers = Lines("profil.txt");
    QTRY_COMPARE_WITH_TIMEOUT(harness.Marks(QStringLiteral("StringGridFE"), 36),
                              MarksOf(answers[71]), kStateTimeout);
    // Values and marks agree: the preset ran before the profile was loaded, not after.
    for (int item = 1; item <= 36; ++item) {
      QCOMPARE(SEINT[item], answers[item - 1].toInt());
      QCOMPARE(FEINT[item], answers[item + 35].toInt());
      QCOMPARE(harness.Marks(QStringLiteral("StringGridSE"), item), MarksOf(answers[item - 1]));
    }
    QCOMPARE(harness.Grid(QStringLiteral("StringGridFE")).CellText(1, 2), Lines("items.txt")[1]);
    QCOMPARE(harness.Grid(QStringLiteral("StringGridNFE")).CellText(0, 6), Lines("skalen.txt")[5]);
    QCOMPARE(harness.Grid(QStringLiteral("StringGridNSE")).CellText(6, 1),
             Lines("normen-dezimalpunkt.txt")[0]);
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());

    harness.Form().TabSheetProfilEnter();
    QCOMPARE(harness.Field(QStringLiteral("Korrelation")).text(), QStringLiteral("0.81"));
    QCOMPARE(harness.Field(QStringLiteral("UebereinstimmungSEFE")).text(), QStringLiteral("31"));

    // The open dialog starts on the last file loaded, as after choosing it there.
    QString folder;
    QString name;
    WhenModalShown([&](QWidget& modal) {
      auto* dialog = qobject_cast<QFileDialog*>(&modal);
      QVERIFY(dialog != nullptr);
      folder = dialog->directory().absolutePath();
      name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
      dialog->reject();
    });
    harness.Form().ProfiloeffnenClick();
    QCOMPARE(folder, QDir(kExamples).absolutePath());
    QCOMPARE(name, QStringLiteral("profil.txt"));

    // A profile loaded this way counts as loaded: nothing to ask on closing.
    QVERIFY(harness.Form().FormCloseQuery());
    QVERIFY(MessageBoxes::TakeAnsweredBoxes().isEmpty());
  }

  void eachFailureShowsItsOwnBox() {
    // Norms with a decimal comma do not read where the decimal symbol is the point.
    harness.Create({.items = Example("missing.txt"),
                    .scales = Example("skalen.txt"),
                    .norms = Example("normen-dezimalkomma.txt"),
                    .profile = Example("profil.txt"),
                    .person = std::nullopt});
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    QVERIFY(harness.Show());
    QTRY_COMPARE_WITH_TIMEOUT(harness.Marks(QStringLiteral("StringGridSE"), 2),
                              MarksOf(Lines("profil.txt")[1]), kStateTimeout);
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].text.section(u'\n', 0, 0), QStringLiteral("File not found."));
    QCOMPARE(boxes[1].text.section(u'\n', 0, 0), QStringLiteral("\"28,5\" is an invalid float."));
    // The commands that did not fail did their work.
    QCOMPARE(harness.Grid(QStringLiteral("StringGridPSE")).CellText(0, 1), Lines("skalen.txt")[0]);
    QCOMPARE(harness.Grid(QStringLiteral("StringGridSE")).CellText(1, 1), QString());
  }

  void relativePathFromTheStartFolder() {
    const QString start = QDir::currentPath();
    QVERIFY(QDir::setCurrent(kExamples));
    StartFiles files;
    files.profile = "profil.txt";
    const bool opened = harness.Open(files);
    const bool loaded = opened && QTest::qWaitFor(
                                      [this] {
                                        return harness.Marks(QStringLiteral("StringGridSE"), 2) ==
                                               MarksOf(Lines("profil.txt")[1]);
                                      },
                                      kStateTimeout);
    QDir::setCurrent(start);
    QVERIFY(opened);
    QVERIFY(loaded);
  }

 private:
  WindowHarness harness;
};

QTEST_MAIN(StartFilesTest)
#include "start_files_test.moc"
