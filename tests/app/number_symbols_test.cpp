/*
 * Checks that NUMBERSYMBOLS follows the locale of the process: when the form is constructed, when
 * a locale change event arrives, and when a norm file is read and shown. The expected pair is
 * looked up once by LC_ALL in initTestCase, and every test compares with it. A locale without an
 * entry skips the whole program.
 */
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "model/globals.h"
#include "window_harness.h"

namespace {

// One char per symbol, so a sign outside that range appears in the table as the plain character
// the program is expected to use for it.
struct Symbols {
  const char* locale;
  char decimal;
  char grouping;
};

// CTest runs this program once per locale; each run checks the symbols of its own.
constexpr Symbols kExpected[] = {
    {"C.UTF-8", '.', ','},
    {"de_DE.UTF-8", ',', '.'},
    {"fr_FR.UTF-8", ',', ' '},   // grouping: a narrow no-break space
    {"de_CH.UTF-8", '.', '\''},  // grouping: a right single quotation mark
};

// The name must match exactly; an unset LC_ALL gives an empty value, which matches no entry, and
// the result is null.
const Symbols* ExpectedForThisRun() {
  const QByteArray locale = qgetenv("LC_ALL");
  for (const Symbols& symbols : kExpected) {
    if (locale == symbols.locale) {
      return &symbols;
    }
  }
  return nullptr;
}

}  // namespace

// The decimal and grouping symbols come from the user's regional settings.
class NumberSymbolsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetUpApplication();
    expected = ExpectedForThisRun();
    if (expected == nullptr) {
      // Skipping here keeps the test functions from running, so they can use the pointer without
      // checking it.
      QSKIP("no expectation for this locale (LC_ALL)");
    }
  }
  // Also runs after the tests that build their own form and never open the harness.
  void cleanup() { harness.Close(); }

  void readAtStartUp() {
    ResetGlobals();
    // '?' is no expected symbol in any entry, so the checks pass only if the constructor sets
    // both.
    NUMBERSYMBOLS = {'?', '?'};
    TFormTIRAL form;
    QCOMPARE(NUMBERSYMBOLS.decimal, expected->decimal);
    QCOMPARE(NUMBERSYMBOLS.grouping, expected->grouping);
  }

  void readAgainWhenTheSettingsChange() {
    TFormTIRAL form;
    NUMBERSYMBOLS = {'?', '?'};
    QEvent change(QEvent::LocaleChange);
    // sendEvent returns after the form has handled the event, so the symbols can be checked at
    // once.
    QApplication::sendEvent(&form, &change);
    QCOMPARE(NUMBERSYMBOLS.decimal, expected->decimal);
    QCOMPARE(NUMBERSYMBOLS.grouping, expected->grouping);
  }

  void normFileReadAndShownWithThem() {
    QVERIFY(harness.Open());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("norms.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray mean = QByteArray("25") + expected->decimal + "5\r\n";
    for (int pair = 0; pair < 12; ++pair) {
      file.write(mean + "5\r\n");
    }
    // Writes are buffered; closing brings them to disk before the command opens the same path.
    file.close();

    FileChoice::SetNextFileName(path);
    harness.Form().NormtabelleeinlesenClick();
    QCOMPARE(SENORM[1][6], 25.5);
    const QString decimal(QChar::fromLatin1(expected->decimal));
    StringGrid& grid = harness.Grid(QStringLiteral("StringGridNFE"));
    // The mean 25.5 minus two deviations of 5 is 15.5, shown as "15,5" under de_DE and "15.5"
    // under de_CH. The deviation is whole and shows no decimal symbol.
    QCOMPARE(grid.CellText(1, 6), "15" + decimal + "5");
    QCOMPARE(grid.CellText(6, 6), "25" + decimal + "5");
    QCOMPARE(grid.CellText(7, 6), QStringLiteral("5"));
  }

 private:
  const Symbols* expected = nullptr;
  WindowHarness harness;
};

QTEST_MAIN(NumberSymbolsTest)
#include "number_symbols_test.moc"
