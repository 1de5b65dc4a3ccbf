#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

using Arguments = std::vector<std::string>;
using File = std::optional<std::string>;

Q_DECLARE_METATYPE(Arguments)
Q_DECLARE_METATYPE(File)

namespace {

const std::string kUsage =
    "Usage: tiral [--items FILE] [--scales FILE] [--norms FILE] [PROFILE]\n"
    "       tiral --report OUT [--items FILE] [--scales FILE] [--norms FILE] PROFILE...\n";

}  // namespace

// The command line as the program reads it before anything else starts.
class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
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
    QTest::newRow("with equals signs") << Arguments{"--items=i.txt", "--norms=a=b.txt"}
                                       << File("i.txt") << File() << File("a=b.txt") << File();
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
    QVERIFY(!line.exitCode);
    QCOMPARE(line.files.items, items);
    QCOMPARE(line.files.scales, scales);
    QCOMPARE(line.files.norms, norms);
    QCOMPARE(line.files.profile, profile);
  }

  void exitAtOnce_data() {
    QTest::addColumn<Arguments>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<std::string>("output");
    QTest::addColumn<std::string>("error");
    QTest::newRow("version") << Arguments{"p.txt", "--version"} << 0
                             << std::string("tiral " TIRAL_VERSION "\n") << std::string();
    QTest::newRow("unknown option") << Arguments{"--item", "i.txt"} << 2 << std::string()
                                    << "tiral: unknown option '--item'\n" + kUsage;
    QTest::newRow("Qt's own option") << Arguments{"-style", "fusion"} << 2 << std::string()
                                     << "tiral: unknown option '-style'\n" + kUsage;
    QTest::newRow("file missing") << Arguments{"--norms"} << 2 << std::string()
                                  << "tiral: option '--norms' needs a file\n" + kUsage;
    QTest::newRow("empty file") << Arguments{"--items="} << 2 << std::string()
                                << "tiral: option '--items' needs a file\n" + kUsage;
    QTest::newRow("option twice") << Arguments{"--scales", "a", "--scales", "b"} << 2
                                  << std::string()
                                  << "tiral: option '--scales' is given twice\n" + kUsage;
    QTest::newRow("two profiles")
        << Arguments{"a.txt", "b.txt"} << 2 << std::string()
        << "tiral: only one profile file can be given, not also 'b.txt'\n" + kUsage;
    QTest::newRow("report without profiles")
        << Arguments{"--report", "out", "--items", "i.txt"} << 2 << std::string()
        << "tiral: --report needs at least one profile file\n" + kUsage;
    QTest::newRow("report without its output")
        << Arguments{"a.txt", "--report"} << 2 << std::string()
        << "tiral: option '--report' needs a file\n" + kUsage;
    QTest::newRow("report twice") << Arguments{"--report=a", "--report=b", "p.txt"} << 2
                                  << std::string()
                                  << "tiral: option '--report' is given twice\n" + kUsage;
  }

  // --report takes every profile, in order, and the other files as the window does.
  void reportsWithoutAWindow() {
    const CommandLine line =
        ParseCommandLine({"a.txt", "--report", "out", "--norms=n.txt", "b.txt", "--", "--c.txt"});
    QVERIFY(!line.exitCode);
    QCOMPARE(line.reportOut, std::optional<std::string>("out"));
    QCOMPARE(line.reportProfiles, (std::vector<std::string>{"a.txt", "b.txt", "--c.txt"}));
    QCOMPARE(line.files.norms, File("n.txt"));
    QCOMPARE(line.files.profile, File());
    QVERIFY(!ParseCommandLine({"a.txt"}).reportOut);
  }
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
    const CommandLine line = ParseCommandLine({"--help", "--bogus"});
    QCOMPARE(line.exitCode, std::optional<int>(0));
    QVERIFY(line.standardOutput.starts_with(kUsage));
    for (const char* option : {"--items FILE", "--scales FILE", "--norms FILE", "PROFILE",
                               "--report OUT", "--help", "--version"}) {
      QVERIFY2(line.standardOutput.find(std::string("\n  ") + option) != std::string::npos, option);
    }
    QCOMPARE(line.standardError, std::string());
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
