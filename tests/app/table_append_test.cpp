#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <array>

#include "app/append_dialog.h"
#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "inputs/person_lookup.h"
#include "model/globals.h"
#include "window_harness.h"

namespace {

const QString kSE = QStringLiteral("StringGridSE");
const QString kFE = QStringLiteral("StringGridFE");

// A paper sheet: whose it is, by whom, and its 36 answers (0 for an item left out).
struct PaperSheet {
  QString id;
  QString perspective;
  std::array<int, 36> answers{};
};

// Twenty raters' sheets of seven persons, the answers from a fixed sequence; the eighth sheet
// leaves item 13 out, as a rater who could not judge it.
QList<PaperSheet> RaterSheets() {
  const QStringList perspectives{QStringLiteral("Kolleg/in"), QStringLiteral("Kolleg/in"),
                                 QStringLiteral("Vorgesetzte/r"), QStringLiteral("Mitarbeiter/in")};
  QList<PaperSheet> sheets;
  unsigned seed = 7;
  for (int sheet = 0; sheet < 20; ++sheet) {
    PaperSheet paper{QStringLiteral("P%1").arg(sheet / 3 + 1, 2, 10, QLatin1Char('0')),
                     perspectives[(sheet / 2) % perspectives.size()],
                     {}};
    for (int& answer : paper.answers) {
      seed = seed * 1103515245U + 12345U;
      answer = static_cast<int>((seed >> 16) % 4) + 1;
    }
    if (sheet == 7) {
      paper.answers[12] = 0;
    }
    sheets.append(paper);
  }
  return sheets;
}

// The rows of a CSV table as fields, read here apart from the program (no quotes in them).
QList<QStringList> CsvRows(const QString& path) {
  QList<QStringList> rows;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return rows;
  }
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (!line.trimmed().isEmpty()) {
      rows.append(QString::fromUtf8(line.trimmed()).split(u','));
    }
  }
  return rows;
}

QStringList AnswerFields(const std::array<int, 36>& answers) {
  QStringList fields;
  for (const int answer : answers) {
    fields << (answer == 0 ? QString() : QString::number(answer));
  }
  return fields;
}

// The sheet's marks as they stand, per item the value marked or 0.
std::array<int, 36> SheetMarks(Assessment assessment) {
  std::array<int, 36> answers{};
  for (int item = 1; item <= 36; ++item) {
    for (int mark = 1; mark <= 4; ++mark) {
      if (MarksOf(assessment)[item][mark] == kMark) {
        answers[static_cast<std::size_t>(item - 1)] = ValueOfMark(mark);
      }
    }
  }
  return answers;
}

// The keys that answer a sheet as a person types it: a digit an item, the arrow key down past
// an item left out.
QList<std::pair<bool, QString>> Typing(const std::array<int, 36>& answers) {
  QList<std::pair<bool, QString>> keys;  // (typed text, or a key)
  QString digits;
  for (const int answer : answers) {
    if (answer != 0) {
      digits += QString::number(answer);
      continue;
    }
    if (!digits.isEmpty()) {
      keys.append({true, std::exchange(digits, {})});
    }
    keys.append({false, QStringLiteral("Down")});
  }
  if (!digits.isEmpty()) {
    keys.append({true, digits});
  }
  return keys;
}

}  // namespace

// "An Tabelle anhängen…": paper sheets typed in one after another, each appended as a row of
// a table of answers and the sheet emptied for the next.
class TableAppendTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetUpApplication();
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void init() { QVERIFY(harness.Open()); }
  void cleanup() {
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(AnswerQueue::Tables), 0);
    QCOMPARE(AppendChooser::PendingChoices(), 0);
    harness.Close();
  }

  // Twenty raters' sheets as a person enters them, by keys alone through X: the digits, the
  // menu by its mnemonics, the new table's path typed once, then per sheet the id, the
  // perspective where it changes, Return. The table reads back as the sheets, row by row.
  void twentyPaperSheetsByKeys() {
    QTemporaryDir folder;
    const QString table = folder.filePath(QStringLiteral("fremd-papier.csv"));
    const QList<PaperSheet> sheets = RaterSheets();
    TFormTIRAL& form = harness.Form();
    QString perspective;  // the one the dialog shows already
    for (int at = 0; at < sheets.size(); ++at) {
      const PaperSheet& sheet = sheets[at];
      // The sheet starts empty, at item 1; the focus may be on the page's tab.
      for (const auto& [typed, keys] : Typing(sheet.answers)) {
        QVERIFY(typed ? RealType(form, keys) : RealKeys(form, keys));
      }
      QTRY_COMPARE_WITH_TIMEOUT(SheetMarks(Assessment::FE), sheet.answers, kStateTimeout);
      if (at == 0) {
        WhenModalShown([&table](QWidget& modal) {
          auto* dialog = qobject_cast<QFileDialog*>(&modal);
          QVERIFY(dialog != nullptr);
          QCOMPARE(dialog->windowTitle(), QStringLiteral("Append to table"));
          QVERIFY(RealType(*dialog, table));
          auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          QVERIFY(QTest::qWaitFor([&] { return name->text() == table; }, kStateTimeout));
          QVERIFY(RealKeys(*dialog, QStringLiteral("Return")));
        });
      }
      QString shownSheet;
      QString shownPerspective;
      QString shownLast;
      WhenModalShown([&](QWidget& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("An Tabelle anh\u00e4ngen"));
        auto* id = dialog.findChild<QLineEdit*>(QStringLiteral("AppendId"));
        QVERIFY(
            QTest::qWaitFor([&] { return id->hasFocus() && id->isActiveWindow(); }, kStateTimeout));
        shownSheet = dialog.findChild<QLabel*>(QStringLiteral("AppendSheet"))->text();
        shownPerspective =
            dialog.findChild<QComboBox*>(QStringLiteral("AppendPerspective"))->currentText();
        shownLast = dialog.findChild<QLabel*>(QStringLiteral("AppendLast"))->text();
        QVERIFY(RealType(dialog, sheet.id));
        if (sheet.perspective != perspective) {
          QVERIFY(RealKeys(dialog, QStringLiteral("Tab")));
          QVERIFY(RealKeys(dialog, QStringLiteral("ctrl+a")));
          QVERIFY(RealType(dialog, sheet.perspective));
        }
        auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("AppendPerspective"));
        QVERIFY(QTest::qWaitFor(
            [&] { return id->text() == sheet.id && combo->currentText() == sheet.perspective; },
            kStateTimeout));
        QVERIFY(RealKeys(dialog, QStringLiteral("Return")));
      });
      QVERIFY(RealKeys(form, QStringLiteral("alt+r")));
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() != nullptr, kStateTimeout);
      QVERIFY(RealKeys(form, QStringLiteral("a")));
      // Appended: the row is in the table, and the sheet is empty for the next one.
      QTRY_COMPARE_WITH_TIMEOUT(CsvRows(table).size(), at + 2, kStateTimeout);
      QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kStateTimeout);
      QCOMPARE(SheetMarks(Assessment::FE), (std::array<int, 36>{}));
      QCOMPARE(shownSheet, sheet.answers[12] == 0
                               ? QStringLiteral("Fremdeinsch\u00e4tzung, 35 von 36 Items "
                                                "beantwortet; ohne Antwort: 13")
                               : QStringLiteral("Fremdeinsch\u00e4tzung, 36 von 36 Items "
                                                "beantwortet"));
      QCOMPARE(shownPerspective, perspective);
      QCOMPARE(shownLast, at == 0
                              ? QString()
                              : QStringLiteral("%1, Zeile %2").arg(sheets[at - 1].id).arg(at + 1));
      perspective = sheet.perspective;
    }
    QCOMPARE(MessageBoxes::TakeAnsweredBoxes().size(), 0);

    // Read back apart from the program: the header, then each sheet as it was typed.
    const QList<QStringList> rows = CsvRows(table);
    QStringList header{QStringLiteral("Kennung"), QStringLiteral("Perspektive")};
    for (int item = 1; item <= 36; ++item) {
      header << QStringLiteral("FE%1").arg(item);
    }
    QCOMPARE(rows.front(), header);
    for (int at = 0; at < sheets.size(); ++at) {
      QCOMPARE(rows[at + 1], QStringList({sheets[at].id, sheets[at].perspective}) +
                                 AnswerFields(sheets[at].answers));
    }
    // And as the program reads raters: P02's three, in order, with their perspectives; P03's
    // second, with item 13 left out, cannot be used where every answer is needed.
    InputOptions forms;
    forms.selfPath =
        WriteFile(folder, QStringLiteral("selbst.csv"), SelfAssessments(sheets)).toStdString();
    forms.otherPath = table.toStdString();
    forms.idColumn = "Kennung";
    forms.raters = true;
    forms.perspectiveColumn = "Perspektive";
    const std::vector<RaterRow> raters = ListRaters(forms, "P02");
    QCOMPARE(raters.size(), std::size_t{3});
    for (std::size_t at = 0; at < raters.size(); ++at) {
      QCOMPARE(raters[at].line, static_cast<long>(5 + at));
      QCOMPARE(ToQString(raters[at].perspective), sheets[3 + static_cast<int>(at)].perspective);
    }
    QCOMPARE(ReadRater(forms, "P02", 1).feValues[36], sheets[3].answers[35]);
    QVERIFY(
        ToQString(ListRaters(forms, "P03")[1].error).startsWith(QStringLiteral("line 9, FE13")));
  }

  // The table and the perspective are remembered for the run, a table for each sheet: the SE
  // sheet goes to a table of its own, with no perspective asked.
  void eachSheetKeepsItsTable() {
    QTemporaryDir folder;
    const QString others = folder.filePath(QStringLiteral("fremd.csv"));
    const QString selves = folder.filePath(QStringLiteral("selbst.csv"));
    AnswerFE(3);
    FileChoice::SetNextFileName(others, AnswerQueue::Tables);
    AppendChooser::SetNextChoice(AppendChoice{others.toStdString(), "P1", "Kolleg/in"});
    Trigger();
    harness.ClickTab(QStringLiteral("TabSheetSE"));
    harness.ClickCell(kSE, 2, 1);
    FileChoice::SetNextFileName(selves, AnswerQueue::Tables);
    AppendChooser::SetNextChoice(AppendChoice{selves.toStdString(), "P1", ""});
    Trigger();
    harness.ClickTab(QStringLiteral("TabSheetFE"));
    AnswerFE(1);
    AppendChooser::SetNextChoice(AppendChoice{others.toStdString(), "P2", "Kolleg/in"});
    Trigger();
    const QList<AppendRequest> requests = AppendChooser::TakeRequests();
    QCOMPARE(requests.size(), 3);
    QCOMPARE(requests[1].assessment, Assessment::SE);
    QCOMPARE(requests[1].unanswered.size(), std::size_t{35});
    QCOMPARE(requests[2].table, others.toStdString());
    QCOMPARE(requests[2].perspective, std::string("Kolleg/in"));
    QCOMPARE(requests[2].lastRow, QStringLiteral("P1, Zeile 2"));
    QVERIFY(requests[2].shape.perspectiveColumn);
    QCOMPARE(requests[2].shape.rows, 1L);
    QCOMPARE(FileChoice::TakeRequests(AnswerQueue::Tables).size(), 2);
    QCOMPARE(CsvRows(others).size(), 3);
    QCOMPARE(CsvRows(selves),
             (QList<QStringList>{QStringList{QStringLiteral("Kennung")} + Names("SE"),
                                 QStringList{QStringLiteral("P1"), QStringLiteral("4")} +
                                     QStringList(35, QString())}));
    // The appended sheets are no unsaved work.
    QVERIFY(harness.Form().FormCloseQuery());
  }

  // A table the sheet does not fit is refused, and the sheet stays as it was; a cancel changes
  // nothing; on the other pages there is no sheet to append.
  void refusedOrCancelledKeepsTheSheet_data() {
    QTest::addColumn<QByteArray>("table");  // the table's bytes
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("message");  // the end of the error box's text
    QTest::newRow("self-assessments")
        << "Kennung," + Names("SE").join(u',').toUtf8() + "\n"
        << false
        << "line 1: the header row names answers of the other assessment (\"SE1\"); this table "
           "holds the external assessments.";
    QTest::newRow("cancelled") << QByteArray() << true << QString();
  }
  void refusedOrCancelledKeepsTheSheet() {
    QFETCH(QByteArray, table);
    QFETCH(bool, cancel);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = table.isEmpty() ? folder.filePath(QStringLiteral("neu.csv"))
                                         : WriteFile(folder, QStringLiteral("t.csv"), table);
    AnswerFE(2);
    FileChoice::SetNextFileName(path, AnswerQueue::Tables);
    if (cancel) {
      AppendChooser::SetNextChoice(std::nullopt);
    } else {
      MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    }
    Trigger();
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), cancel ? 0 : 1);
    if (!cancel) {
      QVERIFY2(boxes[0].text.contains(message), qPrintable(boxes[0].text));
      QCOMPARE(AppendChooser::TakeRequests().size(), 0);
    }
    QCOMPARE(harness.Marks(kFE, 1), QStringLiteral("  X "));
    QCOMPARE(QFile::exists(path), !table.isEmpty());
    harness.ClickTab(QStringLiteral("TabSheetProfil"));
    QVERIFY(!harness.Form().findChild<QAction*>(QStringLiteral("AnTabelleanhaengen"))->isEnabled());
    harness.ClickTab(QStringLiteral("TabSheetSE"));
    QVERIFY(harness.Form().findChild<QAction*>(QStringLiteral("AnTabelleanhaengen"))->isEnabled());
  }

 private:
  static QStringList Names(const QString& prefix) {
    QStringList names;
    for (int item = 1; item <= 36; ++item) {
      names << prefix + QString::number(item);
    }
    return names;
  }

  // A self-assessment of every person of the sheets, each item answered 2.
  static QByteArray SelfAssessments(const QList<PaperSheet>& sheets) {
    QByteArray text = "Kennung," + Names(QStringLiteral("SE")).join(u',').toUtf8() + "\n";
    QString last;
    for (const PaperSheet& sheet : sheets) {
      if (sheet.id != last) {
        text += sheet.id.toUtf8() + QByteArray(",2").repeated(36) + "\n";
        last = sheet.id;
      }
    }
    return text;
  }

  // Item 1 of the FE sheet answered with the value.
  void AnswerFE(int value) const {
    harness.ClickTab(QStringLiteral("TabSheetFE"));
    harness.ClickCell(kFE, AnswerColumn(value), 1);
  }

  void Trigger() const {
    harness.Form().findChild<QAction*>(QStringLiteral("AnTabelleanhaengen"))->trigger();
  }

  static QString ToQString(const std::string& text) { return QString::fromStdString(text); }

  WindowHarness harness;
};

QTEST_MAIN(TableAppendTest)
#include "table_append_test.moc"
