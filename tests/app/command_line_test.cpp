/*
 * Checks how argument lists are turned into a CommandLine, without starting the program or opening
 * a window. ParseCommandLine returns its decision as data: an empty exit code means the program
 * goes on with the parsed files or reports, while a set one comes with the text for standard
 * output or standard error. The data-driven tests feed it whole argument lists and compare either
 * the parsed fields or the exact text. The remaining tests cover single modes, such as reports,
 * reports of change and opening one person of a table.
 */
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

using Arguments = std::vector<std::string>;
using File = std::optional<std::string>;

// Both types are used as columns of the test tables, so they have to be registered at global scope
// before the first addColumn.
Q_DECLARE_METATYPE(Arguments)
Q_DECLARE_METATYPE(File)

namespace {

// The expected usage text, character for character. It is compared with the complete error output
// and with the beginning of the help, so a change of wording in the program has to be made here
// too.
const std::string kUsage =
    "Usage: tiral [--items FILE] [--scales FILE] [--norms FILE] [OPTION]... [PROFILE]\n"
    "       tiral [--items FILE] [--scales FILE] [--norms FILE] [OPTION]... --table FILE\n"
    "             [--id NAME] --person ID\n"
    "       tiral [--items FILE] [--scales FILE] [--norms FILE] [OPTION]... --self FILE\n"
    "             --other FILE [--id NAME] --person ID\n"
    "       tiral --report OUT [--items FILE] [--scales FILE] [--norms FILE] [OPTION]... INPUT\n"
    "       tiral --group-report OUT.pdf [--scales FILE] [--norms FILE] [OPTION]... INPUT\n"
    "       tiral --change-report OUT EARLIER LATER --norms SET [--scales FILE] [OPTION]...\n"
    "       tiral --group-change-report OUT.pdf EARLIER LATER --norms SET [--scales FILE]\n"
    "             [OPTION]...\n";

}  // namespace

// The command line as the program reads it before anything else starts.
class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  // An empty File stands for an argument that was not given, which the parser must keep apart from
  // a given name.
  void filesToLoad_data() {
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<File>("items");
    QTest::addColumn<File>("scales");
    QTest::addColumn<File>("norms");
    QTest::addColumn<File>("profile");
    QTest::newRow("none") << Arguments{} << File() << File() << File() << File();
    QTest::newRow("profile only") << Arguments{"p.txt"} << File() << File() << File()
                                  << File("p.txt");
    QTest::newRow("all, any order")
        << Arguments{"p.txt", "--norms", "n.txt", "--scales", "s.txt", "--items", "i.txt"}
        << File("i.txt") << File("s.txt") << File("n.txt") << File("p.txt");
    // Only the first equals sign separates option and value: "--norms=a=b.txt" yields the file
    // "a=b.txt".
    QTest::newRow("with equals signs") << Arguments{"--items=i.txt", "--norms=a=b.txt"}
                                       << File("i.txt") << File() << File("a=b.txt") << File();
    // Everything after "--" is taken as a file, even the name of a real option.
    QTest::newRow("a profile that looks like an option")
        << Arguments{"--", "--items"} << File() << File() << File() << File("--items");
    QTest::newRow("a lone dash is a file")
        << Arguments{"-"} << File() << File() << File() << File("-");
  }
  void filesToLoad() {
    QFETCH(Arguments, arguments);
    QFETCH(File, items);
    QFETCH(File, scales);
    QFETCH(File, norms);
    QFETCH(File, profile);
    const CommandLine line = ParseCommandLine(arguments);
    // An empty exit code is the sign that the program should carry on. The fields below matter
    // only in that case.
    QVERIFY(!line.exitCode);
    QCOMPARE(line.files.items, items);
    QCOMPARE(line.files.scales, scales);
    QCOMPARE(line.files.norms, norms);
    QCOMPARE(line.files.profile, profile);
  }

  // The level of the window's reports is the one it was started with.
  void windowTakesTheConfidenceLevel() {
    QCOMPARE(ParseCommandLine({"--norms", "n.csv", "--confidence", "90"}).files.confidence,
             std::optional<double>(90.0));
    // Without the option the level stays empty and is not filled with a default here.
    QVERIFY(!ParseCommandLine({"--norms", "n.csv"}).files.confidence);
    // 100 is outside the accepted range and ends the program with code 2, the code for all wrong
    // usage in these tests.
    QCOMPARE(ParseCommandLine({"--confidence", "100"}).exitCode, std::optional<int>(2));
  }

  // Code 0 goes with text on standard output and code 2 with text on standard error; the other
  // stream stays empty. An error is one "tiral: " message followed by the whole usage text.
  void exitAtOnce_data() {
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<std::string>("output");
    QTest::addColumn<std::string>("error");
    // The version is printed even though a profile is given too. TIRAL_VERSION has to be a string
    // literal, as it is joined to its neighbours by the preprocessor's literal concatenation.
    QTest::newRow("version") << Arguments{"p.txt", "--version"} << 0
                             << std::string("tiral " TIRAL_VERSION "\n") << std::string();
    // An option is not completed from its beginning: "--item" is not accepted for "--items". The
    // argument after it brings no second message.
    QTest::newRow("unknown option") << Arguments{"--item", "i.txt"} << 2 << std::string()
                                    << "tiral: unknown option '--item'\n" + kUsage;
    // A single dash with more text is an unknown option, whereas a dash on its own is a file.
    // Options that Qt would understand get no exception.
    QTest::newRow("Qt's own option") << Arguments{"-style", "fusion"} << 2 << std::string()
                                     << "tiral: unknown option '-style'\n" + kUsage;
    QTest::newRow("file missing") << Arguments{"--norms"} << 2 << std::string()
                                  << "tiral: option '--norms' needs a value\n" + kUsage;
    // An equals sign with nothing behind it counts as a missing value, with the same message as an
    // option at the end of the line.
    QTest::newRow("empty file") << Arguments{"--items="} << 2 << std::string()
                                << "tiral: option '--items' needs a value\n" + kUsage;
    QTest::newRow("option twice") << Arguments{"--scales", "a", "--scales", "b"} << 2
                                  << std::string()
                                  << "tiral: option '--scales' is given twice\n" + kUsage;
    // The message names the second file, the one that is too many.
    QTest::newRow("two profiles")
        << Arguments{"a.txt", "b.txt"} << 2 << std::string()
        << "tiral: only one profile file can be given, not also 'b.txt'\n" + kUsage;
    // The item file is not an input of the report, so the run still has no profiles to work on.
    QTest::newRow("report without profiles")
        << Arguments{"--report", "out", "--items", "i.txt"} << 2 << std::string()
        << "tiral: no profile files given (a file, a folder, '-', --table FILE or --self FILE "
           "--other FILE)\n" +
               kUsage;
    QTest::newRow("report without its output")
        << Arguments{"a.txt", "--report"} << 2 << std::string()
        << "tiral: option '--report' needs a value\n" + kUsage;
    // The window shows a single person, so a table alone does not say what to open.
    QTest::newRow("table without a person")
        << Arguments{"--table", "t.csv"} << 2 << std::string()
        << "tiral: a table opens the window with one person: give --person ID\n" + kUsage;
    QTest::newRow("person without a table")
        << Arguments{"--person", "P017", "p.txt"} << 2 << std::string()
        << "tiral: --person ID names a person of --table FILE or of --self and --other\n" + kUsage;
    // The table would be a complete input by itself; it is the person that clashes with a report
    // on everybody.
    QTest::newRow("person in a report")
        << Arguments{"--report", "out", "--table", "t.csv", "--person", "P017"} << 2
        << std::string()
        << "tiral: --person opens the window; --report prints every person of the input\n" + kUsage;
    // The same clash as for --report, but with wording of its own.
    QTest::newRow("person in a group report")
        << Arguments{"--group-report", "g.pdf", "--table", "t.csv", "--person", "P017"} << 2
        << std::string() << "tiral: --person does not go with --group-report\n" + kUsage;
    // --raters is present, so the one thing lacking is the column that --pool-small refers to.
    QTest::newRow("a pool without a perspective column in a report")
        << Arguments{"--report", "out",      "--self",       "s.csv",  "--other",
                     "o.csv",    "--raters", "--pool-small", "Weitere"}
        << 2 << std::string()
        << "tiral: --pool-small names perspectives: give --perspective NAME, the column that "
           "says them\n" +
               kUsage;
    // Here --raters itself is lacking, and that is what the message asks for, not for
    // --perspective.
    QTest::newRow("a perspective order without several raters in a group report")
        << Arguments{"--group-report",      "g.pdf", "--self", "s.csv", "--other", "o.csv",
                     "--perspective-order", "A,B"}
        << 2 << std::string() << "tiral: --perspective-order goes with --raters\n" + kUsage;
    // A profile is no table, so an option about reading tables is refused instead of being
    // silently ignored.
    QTest::newRow("table option without a table")
        << Arguments{"--encoding", "cp1252", "p.txt"} << 2 << std::string()
        << "tiral: --encoding is about reading tables: give --table FILE, or --self FILE --other "
           "FILE\n" +
               kUsage;
    QTest::newRow("group report without input")
        << Arguments{"--group-report", "g.pdf"} << 2 << std::string()
        << "tiral: no profile files given (a file, a folder, '-', --table FILE or --self FILE "
           "--other FILE)\n" +
               kUsage;
    // The person is given, so the message concerns only the missing half of the pair.
    QTest::newRow("self without other")
        << Arguments{"--self", "s.csv", "--person", "P017"} << 2 << std::string()
        << "tiral: --self FILE needs --other FILE (the external assessments)\n" + kUsage;
    // No input is named either, yet the message is about the clash of the two options.
    QTest::newRow("two decimal symbols")
        << Arguments{"--decimal-comma", "--decimal-point"} << 2 << std::string()
        << "tiral: --decimal-comma and --decimal-point exclude each other\n" + kUsage;
    QTest::newRow("title in the window")
        << Arguments{"--title", "Programm", "p.txt"} << 2 << std::string()
        << "tiral: --title goes with --report or --group-report\n" + kUsage;
    // The equals form has to lead to the same check as the separate value used for --title above.
    QTest::newRow("organisation in the window")
        << Arguments{"--organisation=Firma"} << 2 << std::string()
        << "tiral: --organisation goes with --report or --group-report\n" + kUsage;
    // --report is a report as well, but the table of those left out belongs to the group report
    // alone.
    QTest::newRow("left out without a group report")
        << Arguments{"--report", "out", "--left-out", "l.csv", "p.txt"} << 2 << std::string()
        << "tiral: --left-out goes with --group-report\n" + kUsage;
    // This row has the person but not --raters; the next has --raters but not the person. Both get
    // the same message, as --rater needs the two together.
    QTest::newRow("rater without raters")
        << Arguments{"--self", "s.csv", "--other", "o.csv", "--person", "P017", "--rater", "2"} << 2
        << std::string()
        << "tiral: --rater N opens the Nth rater of the person: give --raters and --person ID\n" +
               kUsage;
    QTest::newRow("rater without a person")
        << Arguments{"--report", "out",   "--self",   "s.csv",
                     "--other",  "o.csv", "--raters", "--rater=1"}
        << 2 << std::string()
        << "tiral: --rater N opens the Nth rater of the person: give --raters and --person ID\n" +
               kUsage;
    QTest::newRow("rater not a number")
        << Arguments{"--self",   "s.csv", "--other", "o.csv", "--raters",
                     "--person", "P017",  "--rater", "zwei"}
        << 2 << std::string()
        << "tiral: --rater takes the number of a rater (1 or more), not 'zwei'\n" + kUsage;
    // Raters are counted from 1, so 0 is refused like text that is no number, and the message
    // quotes the value given.
    QTest::newRow("rater zero")
        << Arguments{"--self",   "s.csv",    "--other", "o.csv",
                     "--raters", "--person", "P017",    "--rater=0"}
        << 2 << std::string()
        << "tiral: --rater takes the number of a rater (1 or more), not '0'\n" + kUsage;
    QTest::newRow("report twice") << Arguments{"--report=a", "--report=b", "p.txt"} << 2
                                  << std::string()
                                  << "tiral: option '--report' is given twice\n" + kUsage;
    // --replace needs a folder of reports, while the group report here is a single file.
    QTest::newRow("replace without a report")
        << Arguments{"--replace", "--group-report", "g.pdf", "p.txt"} << 2 << std::string()
        << "tiral: --replace goes with --report OUT, a folder of reports\n" + kUsage;
    // A switch with a value is an error. Ignoring the value would let "--replace=no" switch it on.
    QTest::newRow("replace with a value")
        << Arguments{"--report", "out", "--replace=yes", "p.txt"} << 2 << std::string()
        << "tiral: option '--replace' takes no value\n" + kUsage;
    QTest::newRow("change report without norms")
        << Arguments{"--change-report", "out", "a.csv", "b.csv"} << 2 << std::string()
        << "tiral: --change-report needs --norms SET, a norm set with the reliabilities that "
           "judge a change\n" +
               kUsage;
    // The norms are given, so only the number of tables can be wrong: after the output g.pdf there
    // is just one.
    QTest::newRow("change report with one table")
        << Arguments{"--norms", "n.csv", "--group-change-report", "g.pdf", "a.csv"} << 2
        << std::string()
        << "tiral: --group-change-report takes the output and two tables: OUT EARLIER LATER\n" +
               kUsage;
    // The option takes exactly three values, out, a.csv and b.csv. The fourth file, p.txt, is
    // therefore read as a profile and refused.
    QTest::newRow("change report with a profile")
        << Arguments{"--change-report", "out", "a.csv", "b.csv", "--norms", "n.csv", "p.txt"} << 2
        << std::string()
        << "tiral: a PROFILE ('p.txt') does not go with --change-report, which compares two "
           "result tables\n" +
               kUsage;
    QTest::newRow("change report with an input option")
        << Arguments{"--change-report", "out", "a.csv", "b.csv", "--norms", "n.csv", "--raters"}
        << 2 << std::string()
        << "tiral: --raters does not go with --change-report, which compares two result "
           "tables\n" +
               kUsage;
    // Both options are complete here, so that the message can only come from their combination.
    QTest::newRow("change report beside a group report")
        << Arguments{"--group-report", "g.pdf", "--change-report", "out",
                     "a.csv",          "b.csv", "--norms",         "n.csv"}
        << 2 << std::string()
        << "tiral: --group-report does not go with --change-report, which compares two result "
           "tables\n" +
               kUsage;
    QTest::newRow("both reports of change")
        << Arguments{"--change-report", "out",   "a.csv", "b.csv",   "--group-change-report",
                     "g.pdf",           "a.csv", "b.csv", "--norms", "n.csv"}
        << 2 << std::string()
        << "tiral: --change-report and --group-change-report are run one at a time\n" + kUsage;
    // The wording differs from --replace beside a group report: a report of change names itself as
    // the reason.
    QTest::newRow("replace with the group's change")
        << Arguments{"--group-change-report",
                     "g.pdf",
                     "a.csv",
                     "b.csv",
                     "--norms",
                     "n.csv",
                     "--replace"}
        << 2 << std::string()
        << "tiral: --replace does not go with --group-change-report, which compares two result "
           "tables\n" +
               kUsage;
  }

  // --change-report OUT EARLIER LATER takes the two tables, the group and the level.
  void reportsOfChange() {
    // The first three values belong to --change-report by their position; the options after them
    // may follow in any order the parser accepts elsewhere.
    const CommandLine line =
        ParseCommandLine({"--change-report", "out", "a.csv", "b.csv", "--norms", "n.csv",
                          "--norm-group", "Team", "--confidence", "90", "--title", "Programm"});
    QVERIFY(!line.exitCode);
    QCOMPARE(line.changeReportOut, std::optional<std::string>("out"));
    QCOMPARE(line.earlierTable, std::string("a.csv"));
    QCOMPARE(line.laterTable, std::string("b.csv"));
    QCOMPARE(line.reportInput.normGroup, std::optional<std::string>("Team"));
    QCOMPARE(line.reportInput.Confidence(), 90.0);
    QCOMPARE(line.heading.title, std::optional<std::string>("Programm"));
    // With an equals sign only the output is attached. The two tables are still taken from the
    // next arguments, and the option after them is read normally.
    const CommandLine group = ParseCommandLine(
        {"--group-change-report=g.pdf", "a.csv", "b.csv", "--norms", "n.csv", "--decimal-comma"});
    QVERIFY(!group.exitCode);
    QCOMPARE(group.groupChangeReportOut, std::optional<std::string>("g.pdf"));
    QCOMPARE(group.laterTable, std::string("b.csv"));
    // Only the output of the chosen report is set, which is how the two kinds are told apart.
    QVERIFY(!group.changeReportOut);
  }

  // --report takes every profile, in order, and the other files as the window does.
  void reportsWithoutAWindow() {
    // Options may stand between the profiles without disturbing their order. The name after "--"
    // is added as the third profile, although it looks like an option.
    const CommandLine line =
        ParseCommandLine({"a.txt", "--report", "out", "--norms=n.txt", "b.txt", "--", "--c.txt"});
    QVERIFY(!line.exitCode);
    QCOMPARE(line.reportOut, std::optional<std::string>("out"));
    QCOMPARE(line.reportInput.profilePaths,
             (std::vector<std::string>{"a.txt", "b.txt", "--c.txt"}));
    QCOMPARE(line.files.norms, File("n.txt"));
    // With --report the profiles go to reportInput, and the window's single profile stays empty.
    QCOMPARE(line.files.profile, File());
    QVERIFY(!line.replace);
    QVERIFY(!ParseCommandLine({"a.txt"}).reportOut);
    QVERIFY(ParseCommandLine({"--report", "out", "--replace", "a.txt"}).replace);
  }

  // --report takes every input tiral-score takes, read by the same parser.
  void reportsFromTables() {
    // --id names the column that holds the ids, not a person; that is the task of --person.
    const CommandLine table =
        ParseCommandLine({"--report", "out", "--table=umfrage.csv", "--id", "Kennung"});
    QVERIFY(!table.exitCode);
    QCOMPARE(table.reportInput.tablePath, std::string("umfrage.csv"));
    QCOMPARE(table.reportInput.idColumn, std::optional<std::string>("Kennung"));
    const CommandLine forms = ParseCommandLine(
        {"--report", "out", "--self", "s.csv", "--other", "o.csv", "--decimal-comma"});
    QVERIFY(!forms.exitCode);
    QCOMPARE(forms.reportInput.selfPath, std::string("s.csv"));
    QCOMPARE(forms.reportInput.otherPath, std::string("o.csv"));
    // --decimal-comma sets a comma as the first symbol and a point as the second. Without such an
    // option numberSymbols stays empty.
    QCOMPARE(forms.numberSymbols, std::optional<LocaleSymbols>(LocaleSymbols{',', '.'}));
  }

  // The programme, the organisation and the table of those left out go with the reports.
  void headingAndLeftOutGoWithTheReports() {
    const CommandLine group =
        ParseCommandLine({"--group-report", "g.pdf", "--title", "Programm 2027", "--organisation",
                          "Firma", "--left-out", "l.csv", "p.txt"});
    QVERIFY(!group.exitCode);
    QCOMPARE(group.heading.title, std::optional<std::string>("Programm 2027"));
    QCOMPARE(group.heading.organisation, std::optional<std::string>("Firma"));
    QCOMPARE(group.leftOutOut, std::optional<std::string>("l.csv"));
    // The heading also goes with reports on single persons. A title alone is enough, and the
    // organisation then stays empty.
    const CommandLine persons = ParseCommandLine({"--report", "out", "--title=Programm", "p.txt"});
    QVERIFY(!persons.exitCode);
    QCOMPARE(persons.heading.title, std::optional<std::string>("Programm"));
    QVERIFY(!persons.heading.organisation);
  }

  // The window opens one person of a table, named by their id.
  void opensAPersonOfATable() {
    // The tables are kept inside the person, not in reportInput, so the window gets the id
    // together with where to find it.
    const CommandLine line = ParseCommandLine(
        {"--norms", "n.txt", "--table", "umfrage.csv", "--id", "Kennung", "--person", "T03"});
    QVERIFY(!line.exitCode);
    QVERIFY(line.files.person.has_value());
    QCOMPARE(line.files.person->id, std::string("T03"));
    QCOMPARE(line.files.person->tables.tablePath, std::string("umfrage.csv"));
    QCOMPARE(line.files.person->tables.idColumn, std::optional<std::string>("Kennung"));
    QCOMPARE(line.files.profile, File());
    QVERIFY(!line.numberSymbols.has_value());
  }
  // With several raters, the person's rater to open, or none for the operator to choose.
  void opensARaterOfAPerson_data() {
    QTest::addColumn<Arguments>("extra");
    QTest::addColumn<std::optional<int>>("rater");
    // An empty optional means that no rater was named, which is valid as long as --raters and
    // --person are given.
    QTest::newRow("chosen in the window") << Arguments{} << std::optional<int>();
    QTest::newRow("the third") << Arguments{"--rater", "3"} << std::optional<int>(3);
    QTest::newRow("with an equals sign") << Arguments{"--rater=12"} << std::optional<int>(12);
  }
  void opensARaterOfAPerson() {
    QFETCH(Arguments, extra);
    QFETCH(std::optional<int>, rater);
    // These arguments are valid by themselves, so the rows differ only in the rater. The extra
    // arguments are appended, which puts --rater after the options it depends on.
    Arguments arguments{"--self",        "s.csv",       "--other",  "o.csv", "--raters",
                        "--perspective", "Perspektive", "--person", "T02"};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    const CommandLine line = ParseCommandLine(arguments);
    QVERIFY(!line.exitCode);
    QVERIFY(line.files.person.has_value());
    QCOMPARE(line.files.person->id, std::string("T02"));
    QVERIFY(line.files.person->tables.raters);
    QCOMPARE(line.files.person->tables.perspectiveColumn,
             std::optional<std::string>("Perspektive"));
    QCOMPARE(line.files.person->rater, rater);
  }

  // Compares complete texts, not parts of them, so a second message or a missing usage text makes
  // the row fail.
  void exitAtOnce() {
    QFETCH(Arguments, arguments);
    QFETCH(int, code);
    QFETCH(std::string, output);
    QFETCH(std::string, error);
    const CommandLine line = ParseCommandLine(arguments);
    QCOMPARE(line.exitCode, std::optional<int>(code));
    QCOMPARE(line.standardOutput, output);
    QCOMPARE(line.standardError, error);
  }

  void helpNamesEveryOption() {
    // --help wins over the unknown option behind it: the code is 0 and nothing is reported as
    // wrong.
    const CommandLine line = ParseCommandLine({"--help", "--bogus"});
    QCOMPARE(line.exitCode, std::optional<int>(0));
    QVERIFY(line.standardOutput.starts_with(kUsage));
    // This list is fixed, so an option is covered only once it has been added here.
    for (const char* option :
         {"--items FILE", "--scales FILE", "--norms FILE", "PROFILE", "--person ID", "--report OUT",
          "--rater N", "--table FILE", "--self FILE", "--other FILE", "--id NAME",
          "--decimal-comma", "--decimal-point", "--help", "--version"}) {
      // Searching for a line break, two spaces and the option finds only entries of the option
      // list. The usage lines mention the same options but are indented further. The second
      // argument names the missing option when the check fails.
      QVERIFY2(line.standardOutput.find(std::string("\n  ") + option) != std::string::npos, option);
    }
    QCOMPARE(line.standardError, std::string());
  }
};

// No window is needed, so the tests run with a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
