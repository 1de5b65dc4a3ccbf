/*
 * Opens the real main window and compares its starting state with fixed expectations: geometry,
 * tabs, grids, menus, focus order and preset answers. The widgets are looked up by object name,
 * mostly through the harness, so those names are part of what is tested. Table-driven tests take
 * their rows from the function of the same name ending in _data. Two further tests build the
 * window operations directly from a deliberately spoiled set of widgets and compare the error
 * text. The answer arrays from the model are global, so the preset test reads them next to the
 * marks shown in the grids.
 */
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <stdexcept>
#include <vector>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/qt_window_ops.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/globals.h"
#include "window_harness.h"

namespace {

// Both ends are included: Numbers(1, 5) gives "1" to "5". If first is greater than last, the list
// is empty.
QStringList Numbers(int first, int last) {
  QStringList numbers;
  for (int number = first; number <= last; ++number) {
    numbers << QString::number(number);
  }
  return numbers;
}

// Counts the times the window becomes the active one.
class ActivationCounter : public QObject {
 public:
  // Read directly by the test. Nothing resets it, so it counts from the moment the filter is
  // installed.
  int count = 0;

 protected:
  // The base class returns false, so the event still reaches the window. Returning true would
  // swallow the activation that the test wants the form to handle.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      ++count;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

// Qt Test runs init and cleanup around every test function and every data row, so a test may
// resize the window, change pages or click cells without affecting the next one.
class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once, before the first init, so the application is set up before any window is created.
  void initTestCase() { SetUpApplication(); }
  // If the window does not open, the failed check here keeps the test function itself from
  // running.
  void init() { QVERIFY(harness.Open()); }
  void cleanup() { harness.Close(); }

  void windowAndPageControl() {
    TFormTIRAL& form = harness.Form();
    QCOMPARE(form.objectName(), QStringLiteral("FormTIRAL"));
    // The meta-object gives the name of the nearest class with its own Q_OBJECT, so this would
    // show a base class name if the form lacked the macro.
    QCOMPARE(form.metaObject()->className(), "TFormTIRAL");
    QCOMPARE(form.windowTitle(), QStringLiteral("TIRAL"));
    QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("TIRAL"));
    // The window without its frame, menu bar included, at its place on the screen.
    QCOMPARE(form.geometry(), QRect(440, 407, 700, 828));
    QCOMPARE(form.menuBar()->objectName(), QStringLiteral("MainMenu1"));
    QCOMPARE(form.menuBar()->geometry().top(), 0);

    QTabWidget& pages = harness.Pages();
    // Geometry is relative to the parent, so the position (8, 8) below counts from the corner of
    // the central widget, not of the window.
    QCOMPARE(pages.parentWidget(), form.centralWidget());
    QCOMPARE(pages.geometry(), QRect(8, 8, 680, 816));
    QCOMPARE(pages.count(), 4);
    QCOMPARE(pages.currentWidget()->objectName(), QStringLiteral("TabSheetFE"));

    // Controls keep their place and size when the window is resized.
    form.resize(900, 500);
    // The new size is wider but much shorter than 828. The page control still ends at 8 + 816 =
    // 824, beyond the window's 500, which a layout that adapts to the window would not allow.
    QCOMPARE(pages.geometry(), QRect(8, 8, 680, 816));
    QCOMPARE(harness.Grid(QStringLiteral("StringGridFE")).geometry(), QRect(8, 8, 552, 747));
  }

  void pages_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");
    // The ampersand in a caption marks the mnemonic letter and is part of the text that tabText
    // returns.
    QTest::newRow("self") << 0 << "TabSheetSE"
                          << "&Selbsteinsch\u00e4tzung";
    QTest::newRow("external") << 1 << "TabSheetFE"
                              << "&Fremdeinsch\u00e4trzung";
    QTest::newRow("profile") << 2 << "TabSheetProfil"
                             << "&Profil";
    QTest::newRow("norms") << 3 << "TabSheetNorm"
                           << "&Normtabelle";
  }
  void pages() {
    QFETCH(int, index);
    QFETCH(QString, page);
    QFETCH(QString, caption);
    QCOMPARE(harness.Pages().widget(index)->objectName(), page);
    QCOMPARE(harness.Pages().tabText(index), caption);
  }

  void grids_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("firstColumn");

    const QStringList sheetCaptions{
        "", "Item", "Trifft voll zu", "Trifft zu", "Trifft teilweise zu", "Trifft nicht zu"};
    // The blank stands for the caption row, so 1 + 36 entries match the 37 rows of the sheets.
    const QStringList items = QStringList{""} + Numbers(1, 36);
    const QStringList scales(7, QString());
    const QStringList bands = QStringList{""} + Numbers(1, 5);
    // One blank, five bands and two more captions make 8, the number of column widths given for
    // the norm grids.
    const QStringList norms = bands + QStringList{"Mit.", "Stw."};
    // Six widths for the six captions in bands. They add up to 253, which fits in the grid's width
    // of 267 without a horizontal scroll bar.
    const QList<int> profileWidths{140, 23, 23, 23, 22, 22};

    QTest::newRow("StringGridSE") << "StringGridSE"
                                  << "TabSheetSE" << QRect(8, 8, 552, 747)
                                  << QList<int>{26, 166, 93, 90, 88, 81} << 37 << sheetCaptions
                                  << items;
    QTest::newRow("StringGridFE") << "StringGridFE"
                                  << "TabSheetFE" << QRect(8, 8, 552, 747)
                                  << QList<int>{26, 166, 93, 90, 88, 81} << 37 << sheetCaptions
                                  << items;
    QTest::newRow("StringGridPSE")
        << "StringGridPSE"
        << "TabSheetProfil" << QRect(29, 47, 267, 153) << profileWidths << 7 << bands << scales;
    QTest::newRow("StringGridPFE")
        << "StringGridPFE"
        << "TabSheetProfil" << QRect(29, 264, 267, 153) << profileWidths << 7 << bands << scales;
    QTest::newRow("StringGridPSEFE")
        << "StringGridPSEFE"
        << "TabSheetProfil" << QRect(312, 12, 264, 748) << QList<int>{24, 183, 23, 22} << 37
        << QStringList{"", "Item", "SE", "FE"} << items;
    QTest::newRow("StringGridNSE")
        << "StringGridNSE"
        << "TabSheetNorm" << QRect(29, 47, 403, 153) << QList<int>{140, 34, 33, 34, 38, 39, 37, 38}
        << 7 << norms << scales;
    QTest::newRow("StringGridNFE")
        << "StringGridNFE"
        << "TabSheetNorm" << QRect(29, 264, 403, 153) << QList<int>{140, 34, 40, 34, 34, 34, 37, 42}
        << 7 << norms << scales;
  }
  void grids() {
    QFETCH(QString, grid);
    QFETCH(QString, page);
    QFETCH(QRect, geometry);
    QFETCH(QList<int>, widths);
    QFETCH(int, rows);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, firstColumn);

    StringGrid& table = harness.Grid(grid);
    QCOMPARE(table.parentWidget()->objectName(), page);
    QCOMPARE(table.geometry(), geometry);
    // The counts are compared first because the loops below index the expected lists by column and
    // row. A failed comparison returns from the test before an index can run past a list.
    QCOMPARE(table.columnCount(), widths.size());
    QCOMPARE(table.rowCount(), rows);
    for (int column = 0; column < table.columnCount(); ++column) {
      QCOMPARE(table.columnWidth(column), widths[column]);
      QCOMPARE(table.CellText(column, 0), captions[column]);
    }
    for (int row = 0; row < rows; ++row) {
      QCOMPARE(table.CellText(0, row), firstColumn[row]);
      // Starts at column 1 because column 0 was just compared, and skips row 0 because its
      // captions were compared in the loop above.
      for (int column = 1; column < table.columnCount(); ++column) {
        if (row > 0) {
          QCOMPARE(table.CellText(column, row), QString());
        }
      }
    }
    // No fixed rows or columns: the captions are ordinary cells.
    QVERIFY(table.horizontalHeader()->isHidden());
    QVERIFY(table.verticalHeader()->isHidden());
    QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);

    // Every row shows without scrolling once the page is on screen.
    harness.Pages().setCurrentWidget(&harness.Page(page));
    // A page that is not the current one is hidden, and its grid may not have its final layout.
    // Waiting for the window and then the grid makes the viewport height and scroll bar ranges
    // below meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(&harness.Form(), kStateTimeout));
    QTRY_VERIFY_WITH_TIMEOUT(table.isVisible(), kStateTimeout);
    const int lastRow = rows - 1;
    // The bottom edge of the last row is its position plus its height. The message gives both
    // numbers, so a failure caused by another font or style can be judged from the log.
    QVERIFY2(
        table.rowViewportPosition(lastRow) + table.rowHeight(lastRow) <= table.viewport()->height(),
        qPrintable(QStringLiteral("last row ends at %1, viewport is %2 high")
                       .arg(table.rowViewportPosition(lastRow) + table.rowHeight(lastRow))
                       .arg(table.viewport()->height())));
    // A maximum of 0 means there is nothing to scroll to. The horizontal check also covers the
    // column widths, which the row measurement above does not.
    QCOMPARE(table.verticalScrollBar()->maximum(), 0);
    QCOMPARE(table.horizontalScrollBar()->maximum(), 0);
  }

  // The form hands its grids to the window operations before it shows; one built to another
  // size than the cell writer checks against stops the start.
  void gridBuiltWrongStopsTheStart_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("message");
    // Each data row changes one dimension and keeps the other right, so both the column and the
    // row check must work by themselves.
    QTest::newRow("a row short")
        << 6 << 36
        << "StringGridSE is built with 6 columns and 36 rows, but the cell writer expects 6 "
           "columns and 37 rows";
    QTest::newRow("a column more")
        << 7 << 37
        << "StringGridSE is built with 7 columns and 37 rows, but the cell writer expects 6 "
           "columns and 37 rows";
  }
  void gridBuiltWrongStopsTheStart() {
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, message);
    // A map of pointers local to this test. Replacing an entry leaves the form with its own grid.
    WindowWidgets widgets = WidgetsOf(harness.Form());
    // The parentheses around columns and 20 matter: they make a vector of that many widths, each
    // 20. Braces would make a vector of just two numbers.
    StringGrid wrong(QStringLiteral("StringGridSE"), std::vector<int>(columns, 20), rows, 20,
                     nullptr);
    widgets.grids[Grid::StringGridSE] = &wrong;
    FileChoice open(nullptr, OpenDialogSetup());
    FileChoice save(nullptr, SaveDialogSetup());
    QCOMPARE(ConstructionError(widgets, open, save), message);
    // The real form's grids pass.
    QCOMPARE(ConstructionError(WidgetsOf(harness.Form()), open, save), QString());
  }

  void missingWidgetStopsTheStart() {
    WindowWidgets widgets = WidgetsOf(harness.Form());
    // The key itself is removed, so this covers an entry that is absent, not one that holds a null
    // pointer.
    widgets.fields.erase(ResultField::Korrelation);
    FileChoice open(nullptr, OpenDialogSetup());
    FileChoice save(nullptr, SaveDialogSetup());
    QCOMPARE(ConstructionError(widgets, open, save), QStringLiteral("The form has no Korrelation"));
  }

  void cellsAreNotEditable() {
    StringGrid& grid = harness.Grid(QStringLiteral("StringGridFE"));
    // The model's index takes the row first, CellText the column first: index(3, 1) here and
    // CellText(1, 3) below are the same cell.
    const QRect cell = grid.visualRect(grid.model()->index(3, 1));
    // The click goes to the viewport because visualRect gives viewport coordinates and an item
    // view handles mouse input there.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    // After the double click, F2 and plain typing are the other usual ways to start editing.
    // Return would commit an open editor, so the text "abc" would then show up in the cell.
    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClicks(&grid, QStringLiteral("abc"));
    QTest::keyClick(&grid, Qt::Key_Return);
    QVERIFY(grid.findChild<QLineEdit*>() == nullptr);
    QCOMPARE(grid.CellText(1, 3), QString());
  }

  void profilePageControls() {
    QWidget& page = harness.Page(QStringLiteral("TabSheetProfil"));
    auto* button = page.findChild<QPushButton*>(QStringLiteral("Button1"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->text(), QStringLiteral("Pr&ofil berechnen"));
    QCOMPARE(button->geometry(), QRect(32, 12, 264, 25));

    auto* correlationLabel = page.findChild<QLabel*>(QStringLiteral("KorrelationLabel"));
    QVERIFY(correlationLabel != nullptr);
    QCOMPARE(correlationLabel->text(), QStringLiteral("Korrelation:"));
    QCOMPARE(correlationLabel->pos(), QPoint(32, 434));
    // Neither label may take the focus, or the count of focusable children in focusOrder would be
    // too high.
    QCOMPARE(correlationLabel->focusPolicy(), Qt::NoFocus);
    auto* agreementLabel = page.findChild<QLabel*>(QStringLiteral("Label1"));
    QVERIFY(agreementLabel != nullptr);
    QCOMPARE(agreementLabel->text(), QStringLiteral("Uebereinstimmung SE FE in Prozent %:"));
    QCOMPARE(agreementLabel->pos(), QPoint(32, 472));
    QCOMPARE(agreementLabel->focusPolicy(), Qt::NoFocus);
    // The labels end before the fields begin.
    QVERIFY(agreementLabel->geometry().right() < 264);

    QLineEdit& correlation = harness.Field(QStringLiteral("Korrelation"));
    QCOMPARE(correlation.parentWidget(), &page);
    QCOMPARE(correlation.text(), QStringLiteral("0.0"));
    QCOMPARE(correlation.geometry(), QRect(264, 434, 32, 21));
    QVERIFY(!correlation.isReadOnly());
    QLineEdit& agreement = harness.Field(QStringLiteral("UebereinstimmungSEFE"));
    QCOMPARE(agreement.parentWidget(), &page);
    QCOMPARE(agreement.text(), QStringLiteral("0"));
    QCOMPARE(agreement.geometry(), QRect(264, 464, 32, 21));
    QVERIFY(!agreement.isReadOnly());
  }

  void focusOrder_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("order");
    // The order does not follow the positions on the page: the button stands above both profile
    // grids but comes after them.
    QTest::newRow("profile") << "TabSheetProfil"
                             << QStringList{"StringGridPSE", "StringGridPFE",
                                            "Button1",       "StringGridPSEFE",
                                            "Korrelation",   "UebereinstimmungSEFE"};
    // Here too the lower grid comes first: StringGridNFE starts at 264, StringGridNSE at 47.
    QTest::newRow("norms") << "TabSheetNorm" << QStringList{"StringGridNFE", "StringGridNSE"};
    QTest::newRow("self") << "TabSheetSE" << QStringList{"StringGridSE"};
    QTest::newRow("external") << "TabSheetFE" << QStringList{"StringGridFE"};
  }
  void focusOrder() {
    QFETCH(QString, page);
    QFETCH(QStringList, order);
    QWidget& shown = harness.Page(page);
    harness.Pages().setCurrentWidget(&shown);
    auto* first = shown.findChild<QWidget*>(order.first());
    first->setFocus(Qt::TabFocusReason);
    // Focus takes effect only once the window is active, which the window system may grant late,
    // hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), first, kStateTimeout);
    // The first widget already has the focus. On a page with one grid this loop does nothing, and
    // just the count below is tested.
    for (const QString& next : order.mid(1)) {
      // A Qt table view by default uses Tab to step through its cells, so reaching the next widget
      // also shows that the grid lets Tab leave it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    // Nothing else on the page takes the focus.
    int focusable = 0;
    for (QWidget* child : shown.findChildren<QWidget*>()) {
      // findChildren also returns the inner parts of the grids, so the parent check keeps direct
      // children of the page. The bit test accepts any policy that includes Tab, such as
      // StrongFocus.
      if ((child->focusPolicy() & Qt::TabFocus) != 0 && child->parentWidget() == &shown) {
        ++focusable;
      }
    }
    QCOMPARE(focusable, order.size());
  }

  void menu_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("Profil") << "Profil"
                            << "P&rofil"
                            << QStringList{"Neu",
                                           "Profiloeffnen",
                                           "PersonausTabelleoeffnen",
                                           "Profilspeichern",
                                           "ProfilalsPDFspeichern",
                                           "AnTabelleanhaengen"}
                            << QStringList{"N&eues Profil",
                                           "Profil &\u00f6ffnen",
                                           "Person aus &Tabelle \u00f6ffnen",
                                           "Profil &Speichern",
                                           "Profil als &PDF speichern",
                                           "An Tabelle &anh\u00e4ngen\u2026"};
    QTest::newRow("Normtabelle") << "Normtabelle"
                                 << "N&ormtabelle" << QStringList{"Normtabelleeinlesen"}
                                 << QStringList{"Norm&tabelle lesen"};
    QTest::newRow("Sprache") << "Sprache"
                             << "S&prache" << QStringList{"ItemDeutsch", "ProfilDeutsch"}
                             << QStringList{"Ite&m Deutsch", "Pro&fil Deutsch"};
  }
  void menu() {
    QFETCH(QString, menu);
    QFETCH(QString, title);
    QFETCH(QStringList, names);
    QFETCH(QStringList, captions);
    auto* found = harness.Form().menuBar()->findChild<QMenu*>(menu);
    QVERIFY(found != nullptr);
    QCOMPARE(found->title(), title);
    QStringList foundNames;
    QStringList foundCaptions;
    // Names and captions are gathered in menu order and compared as whole lists, so a missing,
    // extra or moved entry fails, as would a separator, which is an action too.
    for (QAction* action : found->actions()) {
      foundNames << action->objectName();
      foundCaptions << action->text();
    }
    QCOMPARE(foundNames, names);
    QCOMPARE(foundCaptions, captions);
  }

  void menuBarEntries() {
    QStringList captions;
    for (QAction* action : harness.Form().menuBar()->actions()) {
      captions << action->text();
    }
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    QCOMPARE(captions, (QStringList{"P&rofil", "N&ormtabelle", "S&prache", "&Info"}));
    QAction* info = harness.Form().menuBar()->actions().last();
    QCOMPARE(info->objectName(), QStringLiteral("Info"));
    // Info has no submenu: it is a command placed directly on the bar.
    QVERIFY(info->menu() == nullptr);
  }

  void presetOnFirstActivation() {
    for (int item = 1; item <= 36; ++item) {
      // The stored value is 2 although no mark is set. The values and the marks are separate
      // state, so both are checked.
      QCOMPARE(SEINT[item], 2);
      QCOMPARE(FEINT[item], 2);
      for (int mark = 1; mark <= 4; ++mark) {
        QCOMPARE(SECHAR[item][mark], '\0');
        QCOMPARE(FECHAR[item][mark], '\0');
      }
      // An unmarked row reads as an empty string, whereas a marked one reads as four characters,
      // such as "X   ".
      QCOMPARE(harness.Marks(QStringLiteral("StringGridSE"), item), QString());
      QCOMPARE(harness.Marks(QStringLiteral("StringGridFE"), item), QString());
    }
  }

  void laterActivationKeepsAnswers() {
    ActivationCounter activations;
    harness.Form().installEventFilter(&activations);
    harness.ClickCell(QStringLiteral("StringGridFE"), 2, 5);
    // Column 2 is the first answer column and stands for the value 4. The preset value was 2, so a
    // second run of the preset would be noticed below.
    QCOMPARE(FEINT[5], 4);

    // The real information box takes the activation and gives it back when it closes.
    QString title;
    QString text;
    // Starts with a value the box must not have, so the comparison with NoIcon cannot pass unless
    // the handler really read the box.
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
    // Must be set up before InfoClick, which does not return until the box is closed. The handler
    // reads the box and then closes it by clicking OK.
    WhenModalShown([&](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      QVERIFY(box != nullptr);
      title = box->windowTitle();
      text = box->text();
      icon = box->icon();
      buttons = box->standardButtons();
      // The box must really take the activation from the window before it closes.
      QVERIFY(AwaitActive(*box));
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    harness.Form().InfoClick();
    QCOMPARE(title, QStringLiteral("TIRAL"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(text,
             QStringLiteral("TIRAL\nTIRAL \u2013 Selbst- und Fremdeinsch\u00e4tzung im Vergleich"));

    harness.Form().activateWindow();
    // Activation arrives through the event loop, so it is awaited. At least one is required
    // instead of an exact number, since the window system decides how many occur.
    QTRY_VERIFY_WITH_TIMEOUT(activations.count >= 1, kStateTimeout);
    QCOMPARE(FEINT[5], 4);
    // The value 4 puts the mark at position 4 - 4 = 0, the first of four. The preset would have
    // left this row empty.
    QCOMPARE(harness.Marks(QStringLiteral("StringGridFE"), 5), QStringLiteral("X   "));
    harness.Form().removeEventFilter(&activations);
  }

 private:
  // The widgets of the form found by their names, as a test finds them.
  static WindowWidgets WidgetsOf(TFormTIRAL& form) {
    WindowWidgets widgets;
    // The object names come from GridName, so a grid whose object name differs is not found and
    // its entry becomes a null pointer. A new grid has to be added to this list to get an entry at
    // all.
    for (const Grid grid :
         {Grid::StringGridSE, Grid::StringGridFE, Grid::StringGridPSE, Grid::StringGridPFE,
          Grid::StringGridPSEFE, Grid::StringGridNSE, Grid::StringGridNFE}) {
      widgets.grids[grid] = form.findChild<StringGrid*>(QString::fromLatin1(GridName(grid)));
    }
    for (const ResultField field : {ResultField::Korrelation, ResultField::UebereinstimmungSEFE}) {
      widgets.fields[field] =
          form.findChild<QLineEdit*>(QString::fromLatin1(ResultFieldName(field)));
    }
    return widgets;
  }

  // The message of the error that stops building the window operations; empty when none does.
  QString ConstructionError(const WindowWidgets& widgets, FileChoice& open,
                            FileChoice& save) const {
    try {
      // Built just to run the constructor's checks and destroyed at the end of the block, before
      // the widgets and file choices it was given. Exceptions other than logic_error are not
      // caught here.
      const QtWindowOps windowOps(harness.Form(), widgets, open, save);
    } catch (const std::logic_error& error) {
      return QString::fromUtf8(error.what());
    }
    return {};
  }

  // One harness serves all tests; init opens its window and cleanup closes it.
  WindowHarness harness;
};

// Supplies main with a QApplication and runs the private slots. The class is declared in a source
// file, so the generated moc code has to be included after it.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
