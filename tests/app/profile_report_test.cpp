#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <utility>

#include "app/application_setup.h"
#include "app/file_choice.h"
#include "app/message_boxes.h"
#include "app/string_grid.h"
#include "app/tform_tiral.h"
#include "host_system.h"
#include "model/profile_report.h"
#include "reports/profile_report_pdf.h"
#include "window_harness.h"

using namespace Qt::StringLiterals;

namespace {

const QString kExamples = QStringLiteral(TIRAL_EXAMPLES_DIR);

// A queued answer for the PDF report's own dialog.
void SetNextPdfFileName(const QString& path) {
  FileChoice::SetNextFileName(path, AnswerQueue::PdfReport);
}

// pdftotext's text of the document, or of one page of it; with the layout kept, a table row
// stays on one line.
QString PdfText(const QString& path, bool keepLayout, int page = 0) {
  QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
  if (keepLayout) {
    arguments << QStringLiteral("-layout");
  }
  if (page > 0) {
    arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
              << QString::number(page);
  }
  arguments << HostPath(path) << QStringLiteral("-");
  const HostRun pdftotext = RunHostProgram(QStringLiteral("pdftotext"), arguments);
  if (!pdftotext.finished || pdftotext.exitCode != 0) {
    return {};
  }
  return QString::fromUtf8(pdftotext.standardOutput);
}

// Every word of the document with where it starts and ends across the page, sorted. Heights are
// left out: the font engine of the window and the one of a run without a display record
// different heights for the same font, which move the boxes up and down, and so the lines
// pdftotext's layout makes, without moving a single letter.
QStringList WordsAcross(const QString& path) {
  const HostRun pdftotext = RunHostProgram(
      QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), HostPath(path), QStringLiteral("-")});
  static const QRegularExpression word(
      QStringLiteral(R"re(<word xMin="([0-9.]+)" yMin="[0-9.]+" xMax="([0-9.]+)" )re"
                     R"re(yMax="[0-9.]+">([^<]*)</word>)re"));
  QStringList words;
  for (auto match = word.globalMatch(QString::fromUtf8(pdftotext.standardOutput));
       match.hasNext();) {
    const QRegularExpressionMatch found = match.next();
    words << QStringLiteral("%1-%2 %3")
                 .arg(found.captured(1).toDouble(), 0, 'f', 2)
                 .arg(found.captured(2).toDouble(), 0, 'f', 2)
                 .arg(found.captured(3));
  }
  words.sort();
  return words;
}

// The document's text in the order it was drawn.
QString DrawnText(const QString& path) {
  return QString::fromUtf8(
      RunHostProgram(QStringLiteral("pdftotext"),
                     {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-raw"),
                      HostPath(path), QStringLiteral("-")})
          .standardOutput);
}

// The "emb" column of pdffonts for every font the document uses.
QStringList FontsEmbedded(const QString& path) {
  const HostRun pdffonts = RunHostProgram(QStringLiteral("pdffonts"), {HostPath(path)});
  if (!pdffonts.finished || pdffonts.exitCode != 0) {
    return {};
  }
  QStringList embedded;
  const QStringList lines = QString::fromUtf8(pdffonts.standardOutput).split(u'\n');
  // Two header lines, then one line per font: name, type, encoding, emb, sub, uni, object.
  for (const QString& line : lines.mid(2)) {
    const QStringList columns = line.split(u' ', Qt::SkipEmptyParts);
    if (columns.size() >= 7) {
      embedded << columns.at(columns.size() - 5);
    }
  }
  return embedded;
}

// The fonts the document uses, by name (without the prefix of a subset).
QStringList FontNames(const QString& path) {
  const HostRun pdffonts = RunHostProgram(QStringLiteral("pdffonts"), {HostPath(path)});
  QStringList names;
  for (const QString& line : QString::fromUtf8(pdffonts.standardOutput).split(u'\n').mid(2)) {
    const QString name = line.section(u' ', 0, 0);
    if (!name.isEmpty()) {
      names << name.section(u'+', -1);
    }
  }
  names.sort();
  names.removeDuplicates();
  return names;
}

QStringList ExampleLines(const QString& name) {
  QFile file(kExamples + u'/' + name);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    return {};
  }
  return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The line of the layout text that holds the text, or nothing.
QString LineWith(const QString& layout, const QString& text) {
  for (const QString& line : layout.split(u'\n')) {
    if (line.contains(text)) {
      return line.simplified();
    }
  }
  return {};
}

}  // namespace

// "Profil als &PDF speichern": computes the profile, asks for a file of its own and writes the
// printed profile; everything it prints is checked in the text pdftotext finds in the file.
class ProfileReportTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    SetUpApplication();
    QVERIFY2(RunHostProgram(QStringLiteral("pdftotext"), {QStringLiteral("-v")}).finished,
             "pdftotext (poppler-utils) is needed");
  }
  void init() {
    // A fresh folder per test: some tests check that nothing else was left in it.
    temporary = std::make_unique<QTemporaryDir>();
    QVERIFY(folder().isValid());
    QVERIFY(harness.Open());
  }
  void cleanup() {
    QCOMPARE(MessageBoxes::PendingAnswers(), 0);
    QCOMPARE(FileChoice::PendingFileNames(), 0);
    QCOMPARE(FileChoice::PendingFileNames(AnswerQueue::PdfReport), 0);
    harness.Close();
    temporary.reset();
  }

  void reportShowsTheComputedProfile_data() {
    QTest::addColumn<int>("scale");
    QTest::addColumn<QString>("row");  // sum, band, mean, deviation: SE, then FE
    QTest::newRow("Kontakt") << 1 << "32 4 28.5 4.5 30 4 27.5 4.5";
    QTest::newRow("Planung") << 2 << "25 3 26.5 4 26 4 25 3.5";
    QTest::newRow("Sorgfalt") << 3 << "36 5 30 4.5 37 5 29.5 4";
    QTest::newRow("Lernen") << 4 << "13 2 19.5 3.5 18 4 17 3.5";
    QTest::newRow("Austausch") << 5 << "34 4 31.5 5 34 4 30.5 5";
    QTest::newRow("Verlässlichkeit") << 6 << "22 3 23.5 3.25 21 4 20.5 3";
  }
  void reportShowsTheComputedProfile() {
    QFETCH(int, scale);
    QFETCH(QString, row);
    LoadExamplesAndAnswer();
    // No answer is scored until the command computes the profile.
    QCOMPARE(harness.Field(QStringLiteral("Korrelation")).text(), QStringLiteral("0.0"));

    // A name without suffix gets ".pdf".
    SetNextPdfFileName(folder().filePath(QStringLiteral("bericht")));
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    QVERIFY(FileChoice::TakeRequests().isEmpty());
    const QString path = folder().filePath(QStringLiteral("bericht.pdf"));
    QVERIFY(QFile::exists(path));
    QVERIFY(!QFile::exists(folder().filePath(QStringLiteral("bericht"))));

    // The profile page shows what the report shows.
    QCOMPARE(harness.Field(QStringLiteral("Korrelation")).text(), QStringLiteral("0.97"));
    QCOMPARE(harness.Field(QStringLiteral("UebereinstimmungSEFE")).text(), QStringLiteral("83"));

    const QString layout = PdfText(path, true);
    QVERIFY(!layout.isEmpty());
    const QString name = ExampleLines(QStringLiteral("skalen.txt")).value(scale - 1);
    QVERIFY(!name.isEmpty());
    // The chart names the scale first, the table then repeats it with its figures.
    QCOMPARE(layout.count(name), 2);
    QCOMPARE(LineWith(layout.mid(layout.lastIndexOf(name)), name), name + u' ' + row);

    QCOMPARE(LineWith(layout, QStringLiteral("Korrelation:")), QStringLiteral("Korrelation: 0.97"));
    // In German typography, while the window keeps its caption.
    QCOMPARE(LineWith(layout, QStringLiteral("\u00dcbereinstimmung von SE und FE:")),
             QStringLiteral("\u00dcbereinstimmung von SE und FE: 83 %"));
    QVERIFY(!layout.contains(QStringLiteral("Uebereinstimmung")));
    QVERIFY(layout.contains(kFullTitle));
    QVERIFY(layout.contains(QStringLiteral("Seite 1 von 2")));
    QVERIFY(layout.contains(QStringLiteral("Seite 2 von 2")));
    // Every item answered, norms read: nothing says the profile is incomplete.
    QVERIFY(!layout.contains(QStringLiteral("unvollst\u00e4ndig")));
    QVERIFY(!layout.contains(QStringLiteral("Ohne Antwort")));
    QVERIFY(!layout.contains(QStringLiteral("ohne Normtabelle")));
  }

  // "tiral --report" with the files the window loaded writes what the window's command writes,
  // with no display at all; both name the files the profile comes from.
  void commandLineReportSaysWhatTheWindowSays() {
    const QString items = kExamples + QStringLiteral("/items.txt");
    const QString scales = kExamples + QStringLiteral("/skalen.txt");
    const QString norms = kExamples + QStringLiteral("/normen-dezimalpunkt.txt");
    const QString profile = kExamples + QStringLiteral("/profil.txt");
    for (const auto& [action, file] : {std::pair{"ItemDeutsch", items},
                                       {"ProfilDeutsch", scales},
                                       {"Normtabelleeinlesen", norms},
                                       {"Profiloeffnen", profile}}) {
      FileChoice::SetNextFileName(file);
      Trigger(QString::fromLatin1(action));
    }
    const QString fromWindow = folder().filePath(QStringLiteral("fenster.pdf"));
    SetNextPdfFileName(fromWindow);
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    FileChoice::TakeRequests();

    const QRegularExpression createdAt(QStringLiteral("Erstellt: [0-9.]+, [0-9:]+ Uhr"));
    const QString windowText = PdfText(fromWindow, true).replace(createdAt, QStringLiteral("-"));
    QVERIFY(windowText.contains(
        QStringLiteral("Profildatei: profil.txt, Normtabelle: normen-dezimalpunkt.txt")));
    QCOMPARE(LineWith(windowText, QStringLiteral("Korrelation:")),
             QStringLiteral("Korrelation: 0.81"));
    ExpectTheCommandLineReport(
        fromWindow, {QStringLiteral("--items"), items, QStringLiteral("--scales"), scales,
                     QStringLiteral("--norms"), norms, profile});
  }

  // A norm set with two groups read through "Norm&tabelle lesen", its group chosen by keyboard
  // in the dialog: the saved report shows the group's standard scores, as tiral --report with
  // --norm-group shows them (its figures read back against tiral-score's elsewhere).
  void reportAgainstANormSetGroupChosenByKeyboard() {
    const QString items = kExamples + QStringLiteral("/items.txt");
    const QString scales = kExamples + QStringLiteral("/skalen.txt");
    const QString profile = kExamples + QStringLiteral("/profil.txt");
    // Leitung with the example norms, Team a point higher, both reliable; Team with the sums of
    // its sample.
    const QStringList norms = ExampleLines(QStringLiteral("normen-dezimalpunkt.txt"));
    QCOMPARE(norms.size(), 24);
    QByteArray set =
        "# Beispielnormen, zwei Rollen\n"
        "group,assessment,scale,n,mean,sd,reliability,distribution\n";
    for (const char* group : {"Leitung", "Team"}) {
      const bool team = QByteArray(group) == "Team";
      for (qsizetype pair = 0; pair < 12; ++pair) {
        const double mean = norms[2 * pair].toDouble() + (team ? 1.0 : 0.0);
        set += QStringLiteral("%1,%2,%3,40,%4,%5,0.8%6,%7\n")
                   .arg(QString::fromLatin1(group), pair < 6 ? u"SE"_s : u"FE"_s)
                   .arg(pair % 6 + 1)
                   .arg(mean)
                   .arg(norms[2 * pair + 1])
                   .arg(pair % 6)
                   .arg(team ? QStringLiteral("20:10 30:20 40:10") : QString())
                   .toUtf8();
      }
    }
    const QString setPath = WriteFile(folder(), QStringLiteral("normsatz.csv"), set);
    for (const auto& [action, file] :
         {std::pair{"ItemDeutsch", items}, {"ProfilDeutsch", scales}, {"Profiloeffnen", profile}}) {
      FileChoice::SetNextFileName(file);
      Trigger(QString::fromLatin1(action));
    }
    bool chosen = false;
    WhenModalShown([&chosen](QWidget& modal) {
      auto* list = modal.findChild<QListWidget*>(QStringLiteral("NormGroupList"));
      if (list == nullptr) {
        QFAIL("the norm group dialog has no list");
      }
      QVERIFY(QTest::qWaitFor([list] { return list->hasFocus() && list->isActiveWindow(); },
                              kStateTimeout));
      QVERIFY(RealKeys(modal, QStringLiteral("Down")));
      QVERIFY(QTest::qWaitFor([list] { return list->currentRow() == 1; }, kStateTimeout));
      chosen = true;
      QVERIFY(RealKeys(modal, QStringLiteral("Return")));
    });
    FileChoice::SetNextFileName(setPath);
    Trigger(QStringLiteral("Normtabelleeinlesen"));
    QTRY_VERIFY_WITH_TIMEOUT(chosen, kStateTimeout);
    const QString fromWindow = folder().filePath(QStringLiteral("fenster.pdf"));
    SetNextPdfFileName(fromWindow);
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    FileChoice::TakeRequests();

    const QString text = PdfText(fromWindow, true);
    QVERIFY2(text.contains(QStringLiteral("Normsatz: Gruppe \u201ETeam\u201C, n = 40; "
                                          "Konfidenzintervalle und kritische Differenzen zu 95 %")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Beispielnormen, zwei Rollen")));
    QVERIFY(text.contains(QStringLiteral("Normwerte")));
    QVERIFY(text.contains(QStringLiteral("bei 95 % machen")));
    ExpectTheCommandLineReport(
        fromWindow, {QStringLiteral("--items"), items, QStringLiteral("--scales"), scales,
                     QStringLiteral("--norms"), setPath, QStringLiteral("--norm-group"),
                     QStringLiteral("team"), profile});

    // Started with --confidence 90, the window reports at that level, as tiral --report does.
    StartFiles start;
    start.confidence = 90.0;
    harness.Form().LoadAtStart(start);
    const QString atNinety = folder().filePath(QStringLiteral("fenster-90.pdf"));
    SetNextPdfFileName(atNinety);
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    FileChoice::TakeRequests();
    QVERIFY(PdfText(atNinety, true).contains(QStringLiteral("bei 90 % machen")));
    ExpectTheCommandLineReport(
        atNinety,
        {QStringLiteral("--items"), items, QStringLiteral("--scales"), scales,
         QStringLiteral("--norms"), setPath, QStringLiteral("--norm-group"), QStringLiteral("team"),
         QStringLiteral("--confidence"), QStringLiteral("90"), profile});
  }

  // Written right after the start, the report says on its first page that nothing is answered
  // and no norms were read, so it cannot pass for a finished profile.
  void startUpReportSaysItIsIncomplete() {
    const QString path = folder().filePath(QStringLiteral("leer.pdf"));
    SetNextPdfFileName(path);
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    const QString firstPage = PdfText(path, true, 1);
    QVERIFY(!firstPage.isEmpty());
    const QStringList expected{
        QStringLiteral("Achtung: Dieses Profil ist unvollst\u00e4ndig."),
        QStringLiteral("Ohne Antwort (Selbsteinsch\u00e4tzung): Items 1\u201336"),
        QStringLiteral("Ohne Antwort (Fremdeinsch\u00e4tzung): Items 1\u201336"),
        QStringLiteral("B\u00e4nder ohne Normtabelle (Selbsteinsch\u00e4tzung und "
                       "Fremdeinsch\u00e4tzung)")};
    QStringList lines;
    for (const QString& text : expected) {
      lines << LineWith(firstPage, text);
    }
    QCOMPARE(lines, expected);
    // Above the chart, before anything else of the profile; without norms the chart goes over
    // each scale's range.
    const qsizetype chartHeader =
        firstPage.indexOf(QStringLiteral("Summe, vom kleinsten bis zum gr\u00f6\u00dften"));
    QVERIFY(chartHeader > 0);
    QVERIFY(firstPage.indexOf(expected.last()) < chartHeader);
    QVERIFY(!firstPage.contains(QStringLiteral("Band 1")));
  }

  // The longest notes there can be still leave room for the rest of page 1.
  void longestNotesFitTheFirstPage() {
    ProfileReport report;
    report.createdAt = "01.02.2024, 09:30 Uhr";
    for (int item = 1; item <= 36; ++item) {
      (item % 2 == 1 ? report.seGaps : report.feGaps).unansweredItems.push_back(item);
    }
    report.seGaps.withoutNorms = true;
    report.feGaps.withoutNorms = true;
    report.proratedUpTo = 2;
    for (int scale = 1; scale <= 6; ++scale) {
      report.scales[scale].seNote = "keine Summe: 5 Items fehlen";
      report.scales[scale].feNote = "hochgerechnet: 2 Items fehlen";
    }
    const QString path = folder().filePath(QStringLiteral("luecken.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(RenderProfileReportPdf(report));
    file.close();
    const QString firstPage = PdfText(path, false, 1).simplified();
    QVERIFY(firstPage.contains(
        QStringLiteral("Ohne Antwort (Selbsteinsch\u00e4tzung): Items 1, 3, 5, 7, 9, 11, 13, 15, "
                       "17, 19, 21, 23, 25, 27, 29, 31, 33, 35")));
    QVERIFY(firstPage.contains(
        QStringLiteral("Ohne Antwort (Fremdeinsch\u00e4tzung): Items 2, 4, 6, 8, 10, 12, 14, 16, "
                       "18, 20, 22, 24, 26, 28, 30, 32, 34, 36")));
    QVERIFY(
        firstPage.contains(QStringLiteral("Hochgerechnet: eine Skala mit h\u00f6chstens 2 "
                                          "Items ohne Antwort")));
    QCOMPARE(firstPage.count(QStringLiteral("hochgerechnet: 2 Items fehlen")), 6);
    QVERIFY(firstPage.contains(QStringLiteral("Unterschiedlich beantwortet")));
    QVERIFY(firstPage.contains(QStringLiteral("Seite 1 von 2")));
  }

  void reportMarksTheDifferingItems() {
    LoadExamplesAndAnswer();
    SetNextPdfFileName(folder().filePath(QStringLiteral("bericht.pdf")));
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    const QString layout = PdfText(folder().filePath(QStringLiteral("bericht.pdf")), true);
    QVERIFY(!layout.isEmpty());

    // Each item row: number, wording, SE, FE and, where they differ, SE minus FE.
    const QStringList wordings = ExampleLines(QStringLiteral("items.txt"));
    QCOMPARE(wordings.size(), 36);
    const QString minus = QStringLiteral("\u2212");
    for (int item = 1; item <= 36; ++item) {
      const int se = kExampleSEAnswers[static_cast<std::size_t>(item - 1)];
      const int fe = kExampleFEAnswers[static_cast<std::size_t>(item - 1)];
      QString expected =
          QStringLiteral("%1 %2 %3 %4").arg(item).arg(wordings[item - 1]).arg(se).arg(fe);
      if (se != fe) {
        expected +=
            u' ' + (se > fe ? QStringLiteral("+") : minus) + QString::number(std::abs(se - fe));
      }
      QCOMPARE(LineWith(layout, wordings[item - 1]), expected);
    }
    QVERIFY(
        layout.contains(QStringLiteral("Unterschiedlich beantwortet: 6 von 36 Items, davon 4 "
                                       "um zwei oder mehr Stufen")));

    // A printer or another computer needs no font of its own.
    const QStringList embedded = FontsEmbedded(folder().filePath(QStringLiteral("bericht.pdf")));
    QVERIFY(!embedded.isEmpty());
    QCOMPARE(embedded.count(QStringLiteral("yes")), embedded.size());
    // The program's own font, regular and bold, on every system, whatever fonts the system has
    // (Windows names them after their styles, "DejaVuSansBook" and "DejaVuSansBold").
    const QStringList fonts = FontNames(folder().filePath(QStringLiteral("bericht.pdf")));
    QCOMPARE(fonts.size(), 2);
    for (const char* style : {"^DejaVuSans(Book)?$", "^DejaVuSans-?Bold$"}) {
      QVERIFY2(fonts.indexOf(QRegularExpression(QString::fromLatin1(style))) >= 0,
               qPrintable(fonts.join(u' ')));
    }
  }

  void longWordingsSpreadOverMorePages() {
    ProfileReport report;
    report.createdAt = "01.02.2024, 09:30 Uhr";
    // Wordings of four lines or so: far fewer rows fit on a page.
    std::string longWording;
    for (int word = 0; word < 12; ++word) {
      longWording += " eine recht lange Formulierung";
    }
    for (int item = 1; item <= 36; ++item) {
      report.items[item] = {"Item " + std::to_string(item) + ":" + longWording, 2,
                            item % 3 == 0 ? 4 : 2};
    }
    const QString path = folder().filePath(QStringLiteral("lang.pdf"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(RenderProfileReportPdf(report));
    file.close();

    const QString text = PdfText(path, true);
    const qsizetype pages = text.count(u'\f');
    QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));
    for (int page = 1; page <= pages; ++page) {
      QVERIFY(text.contains(QStringLiteral("Seite %1 von %2").arg(page).arg(pages)));
    }
    // The table header on every page of items.
    const QRegularExpression header(QStringLiteral("^ *Nr\\. +Item +SE +FE +Differenz *$"),
                                    QRegularExpression::MultilineOption);
    QCOMPARE(text.count(header), pages - 1);
    for (int item = 1; item <= 36; ++item) {
      QVERIFY(text.contains(QStringLiteral("Item %1: ").arg(item)));
    }
  }

  void failedComputationAsksForNoFile() {
    harness.AnswerSheet(QStringLiteral("StringGridSE"), kEqualScaleSums);
    SetNextPdfFileName(folder().filePath(QStringLiteral("bericht.pdf")));
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().text,
             MessageBoxes::ErrorText(QStringLiteral("Invalid floating point operation")));
    // The name stays unasked for.
    QCOMPARE(FileChoice::TakePendingFileNames(AnswerQueue::PdfReport).size(), 1);
    QVERIFY(QDir(folder().path()).isEmpty());
  }

  void fileErrors_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << "fehlt/bericht.pdf"
                                    << "Invalid filename";
    QTest::newRow("a folder") << "ordner.pdf"
                              << "Access denied";
  }
  void fileErrors() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY(QDir(folder().path()).mkpath(QStringLiteral("ordner.pdf")));
    SetNextPdfFileName(folder().filePath(name));
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    const QList<MessageBoxes::AnsweredBox> boxes = MessageBoxes::TakeAnsweredBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.front().text, MessageBoxes::ErrorText(message));
    QCOMPARE(
        QDir(folder().path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{QStringLiteral("ordner.pdf")});
  }

  void existingFileIsReplacedWhole() {
    const QString path = folder().filePath(QStringLiteral("bericht.pdf"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Larger than the report, so a file only overwritten in place would keep a tail of it.
    old.write(QByteArray(qsizetype{4} * 1024 * 1024, 'a'));
    old.close();
    SetNextPdfFileName(path);
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY(bytes.trimmed().endsWith("%%EOF"));
    QVERIFY(!bytes.contains("aaaa"));
    QCOMPARE(QDir(folder().path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("bericht.pdf")});
  }

  void dialogKeepsItsOwnFolder() {
    QVERIFY(QDir(folder().path()).mkpath(QStringLiteral("profile")));
    QVERIFY(QDir(folder().path()).mkpath(QStringLiteral("berichte")));
    const QString reports = folder().filePath(QStringLiteral("berichte"));
    FileChoice::SetNextFileName(folder().filePath(QStringLiteral("profile/person.txt")));
    Trigger(QStringLiteral("Profilspeichern"));
    SetNextPdfFileName(reports + QStringLiteral("/erster.pdf"));
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));

    // The real dialog opens in the folder of the last report; a typed name gets ".pdf".
    QString shownFolder;
    QStringList filters;
    WhenModalShown([&shownFolder, &filters](QWidget& shown) {
      auto* dialog = qobject_cast<QFileDialog*>(&shown);
      QVERIFY(dialog != nullptr);
      QVERIFY(AwaitActive(*dialog));
      shownFolder = dialog->directory().absolutePath();
      filters = dialog->nameFilters();
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QVERIFY(name != nullptr);
      name->clear();
      QTest::keyClicks(name, QStringLiteral("zweiter"));
      QTest::keyClick(name, Qt::Key_Return);
    });
    Trigger(QStringLiteral("ProfilalsPDFspeichern"));
    QCOMPARE(shownFolder, reports);
    QCOMPARE(filters, QStringList{QStringLiteral("PDF (*.pdf)")});
    QVERIFY(QFile::exists(reports + QStringLiteral("/zweiter.pdf")));

    // The profile dialog still opens where the profile went.
    WhenModalShown([&shownFolder](QWidget& shown) {
      auto* dialog = qobject_cast<QFileDialog*>(&shown);
      QVERIFY(dialog != nullptr);
      QVERIFY(AwaitActive(*dialog));
      shownFolder = dialog->directory().absolutePath();
      QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Trigger(QStringLiteral("Profilspeichern"));
    QCOMPARE(shownFolder, folder().filePath(QStringLiteral("profile")));
  }

 private:
  // tiral --report with these arguments, with no display at all, writes what the window wrote
  // (made a minute apart at most): the same words where they stand, drawn in the same order.
  void ExpectTheCommandLineReport(const QString& fromWindow, QStringList arguments) const {
    const QString fromCommandLine = folder().filePath(QStringLiteral("befehl.pdf"));
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(QString::fromLatin1(variable));
    }
    program.setProcessEnvironment(environment);
    arguments.prepend(fromCommandLine);
    arguments.prepend(QStringLiteral("--report"));
    program.start(QStringLiteral(TIRAL_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardError(), QByteArray());
    const QRegularExpression createdAt(QStringLiteral("Erstellt: [0-9.]+, [0-9:]+ Uhr"));
    const QRegularExpression notDateOrTime(
        QStringLiteral("^(?!\\S+ ([0-9]{2}\\.[0-9]{2}\\.[0-9]{4},|[0-9]{2}:[0-9]{2})$)"));
    const QStringList windowWords = WordsAcross(fromWindow).filter(notDateOrTime);
    QVERIFY(windowWords.size() > 100);
    QCOMPARE(WordsAcross(fromCommandLine).filter(notDateOrTime), windowWords);
    QCOMPARE(DrawnText(fromCommandLine).replace(createdAt, QStringLiteral("-")),
             DrawnText(fromWindow).replace(createdAt, QStringLiteral("-")));
  }

  void Trigger(const QString& action) const {
    harness.Form().findChild<QAction*>(action)->trigger();
  }

  void LoadExamplesAndAnswer() const {
    FileChoice::SetNextFileName(kExamples + QStringLiteral("/items.txt"));
    Trigger(QStringLiteral("ItemDeutsch"));
    FileChoice::SetNextFileName(kExamples + QStringLiteral("/skalen.txt"));
    Trigger(QStringLiteral("ProfilDeutsch"));
    FileChoice::SetNextFileName(kExamples + QStringLiteral("/normen-dezimalpunkt.txt"));
    Trigger(QStringLiteral("Normtabelleeinlesen"));
    MessageBoxes::SetNextAnswer(QMessageBox::Ok);
    Trigger(QStringLiteral("Neu"));
    MessageBoxes::TakeAnsweredBoxes();
    harness.AnswerSheet(QStringLiteral("StringGridSE"), kExampleSEAnswers);
    harness.AnswerSheet(QStringLiteral("StringGridFE"), kExampleFEAnswers);
    FileChoice::TakeRequests();
  }

  QTemporaryDir& folder() const { return *temporary; }

  std::unique_ptr<QTemporaryDir> temporary;
  WindowHarness harness;
};

QTEST_MAIN(ProfileReportTest)
#include "profile_report_test.moc"
