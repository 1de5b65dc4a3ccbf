/*
 * Calls ParseOptions with argument lists spelled out in the tests and checks what comes back.
 * Accepted command lines are compared field by field with the returned ScoreOptions; refused ones
 * are rows of a value list that one parameterised test runs, comparing the whole text of the
 * UsageError. The lists start with the first real argument, without a program name. The files they
 * name are not created here, so the checks rest on parsing alone. The tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "score/options.h"

// The command line of tiral-score.
namespace {

using Arguments = std::vector<std::string>;

// Options and profile paths stand in one list. A lone "-" counts as a path, and "--" ends the
// options: it is dropped itself, and "-odd-name" after it is kept as a path, where before it a
// word like "-x" is refused as an unknown option.
TEST(ParseOptions, ReadsEveryOption) {
  const ScoreOptions options =
      ParseOptions({"--norms", "n.txt", "-o", "out.csv", "--delimiter", ";", "--decimal-comma",
                    "--scales", "skalen.txt", "a.txt", "folder", "-", "--", "-odd-name"});
  EXPECT_EQ(options.normsPath, "n.txt");
  EXPECT_EQ(options.scalesPath, "skalen.txt");
  EXPECT_EQ(options.outputPath, "out.csv");
  EXPECT_EQ(options.delimiter, ';');
  // An ASSERT rather than an EXPECT, because the next line dereferences the optional: the test has
  // to stop here if it is empty.
  ASSERT_TRUE(options.input.numberSymbols.has_value());
  // The symbol named by the flag comes first and the other one second, so --decimal-comma gives
  // {',', '.'} and --decimal-point the reverse.
  EXPECT_EQ(*options.input.numberSymbols, (LocaleSymbols{',', '.'}));
  // Paths keep their order on the command line and stay as written; "folder" is not expanded into
  // its files at this stage.
  EXPECT_EQ(options.input.profilePaths, (Arguments{"a.txt", "folder", "-", "-odd-name"}));
  // Profile paths and --table exclude each other, so a list with paths leaves the table path
  // empty.
  EXPECT_TRUE(options.input.tablePath.empty());
}

// The joined form "--norms=n.txt" has to give the same fields as the two-word form above. No
// profile path is needed, because --table already supplies the input.
TEST(ParseOptions, TakesValuesAfterAnEqualsSign) {
  const ScoreOptions options = ParseOptions(
      {"--norms=n.txt", "--table=t.csv", "--output=o.csv", "--delimiter=tab", "--decimal-point"});
  EXPECT_EQ(options.normsPath, "n.txt");
  EXPECT_EQ(options.input.tablePath, "t.csv");
  EXPECT_EQ(options.outputPath, "o.csv");
  // The word "tab" stands for a single tab character; the delimiter field holds one char, not the
  // word.
  EXPECT_EQ(options.delimiter, '\t');
  EXPECT_EQ(*options.input.numberSymbols, (LocaleSymbols{'.', ','}));
}

TEST(ParseOptions, TakesAConfidenceLevelOrNinetyFive) {
  // Without --confidence the accessor itself answers 95, so callers need no default of their own.
  EXPECT_EQ(ParseOptions({"--norms", "n.txt", "p.txt"}).input.Confidence(), 95.0);
  EXPECT_EQ(ParseOptions({"--norms", "n.txt", "--confidence", "99.5", "p.txt"}).input.Confidence(),
            99.5);
  // 50.01 lies just inside the lower limit; 50 itself is refused in the case ConfidenceOfFifty. It
  // has no exact binary form, so the exact comparison holds only if the parser rounds the text to
  // the same double as the compiler does the literal.
  EXPECT_EQ(ParseOptions({"--norms", "n.txt", "--confidence=50.01", "p.txt"}).input.Confidence(),
            50.01);
}

TEST(ParseOptions, LeavesTheSymbolsToTheRegionalSettingsByDefault) {
  const ScoreOptions options = ParseOptions({"--norms", "n.txt", "p.txt"});
  // The empty optional records that neither decimal flag was given. A default pair in its place
  // could not be told from a choice made by the user.
  EXPECT_FALSE(options.input.numberSymbols.has_value());
  EXPECT_EQ(options.delimiter, ',');
  // Without -o the path stays empty, which the byte-order-mark cases further down count as writing
  // to standard output.
  EXPECT_TRUE(options.outputPath.empty());
}

// --min-raters may be repeated, unlike --norms or --delimiter: one plain number sets the general
// minimum, and each PERSPECTIVE=NUMBER sets the minimum of one perspective. Both kinds may be
// mixed in any order, as the three values here show.
TEST(ParseOptions, ReadsSeveralRatersAndTheirMinimums) {
  const ScoreOptions options =
      ParseOptions({"--norms", "n", "--self", "s", "--other", "o", "--raters", "--perspective",
                    "Rolle", "--min-raters=4", "--min-raters", "Vorgesetzte/r=1", "--min-raters",
                    "a=b=2", "--perspectives", "p.csv"});
  EXPECT_TRUE(options.input.raters);
  EXPECT_EQ(options.input.perspectiveColumn, std::optional<std::string>("Rolle"));
  // Comes from "--min-raters=4", the value that names no perspective; the two others leave it
  // alone.
  EXPECT_EQ(options.input.GeneralMinimum(), 4);
  // The number is what follows the last equals sign, so that a perspective may contain one itself:
  // "a=b=2" gives "a=b" and 2. A split at the first sign would leave "b=2", which is no number.
  // The pairs keep the order in which they were given.
  EXPECT_EQ(options.input.perspectiveMinimums,
            (std::vector<std::pair<std::string, int>>{{"Vorgesetzte/r", 1}, {"a=b", 2}}));
  EXPECT_EQ(options.perspectivesPath, "p.csv");
  // With --raters but no --min-raters the general minimum is 3. This line also shows that --raters
  // works without --perspective.
  EXPECT_EQ(ParseOptions({"--norms", "n", "--self", "s", "--other", "o", "--raters"})
                .input.GeneralMinimum(),
            3);
}

// A byte-order mark where a CSV file is written, also beside standard output or an SPSS file.
TEST(ParseOptions, MarksTheCsvFilesWithABom) {
  // Named CSV output alone does not switch the mark on; --bom has to be asked for.
  EXPECT_FALSE(ParseOptions({"--norms", "n", "--table", "t", "-o", "o.csv"}).byteOrderMark);
  // Each list adds a CSV file in another way. The second leaves the main table on standard output
  // and the third sends it to an SPSS file, neither of which can carry the mark, so there the
  // summary or the item analysis is what makes --bom acceptable.
  for (const Arguments& outputs : {Arguments{"-o", "o.csv"}, Arguments{"--summary", "s.csv"},
                                   Arguments{"-o", "o.sav", "--item-analysis", "i.csv"}}) {
    // Built anew in each round, so that the outputs of one round do not carry over into the next.
    Arguments arguments{"--norms", "n", "--table", "t", "--bom"};
    arguments.insert(arguments.end(), outputs.begin(), outputs.end());
    EXPECT_TRUE(ParseOptions(arguments).byteOrderMark) << outputs.back();
  }
}

// The trial's programme: its order, a second spelling, a pool, and each rater's sheet prorated.
TEST(ParseOptions, ReadsHowAProgrammeNamesItsPerspectives) {
  const ScoreOptions options =
      ParseOptions({"--norms", "n", "--self", "s", "--other", "o", "--raters", "--perspective",
                    "Rolle", "--perspective-order", "Vorgesetzte/r, Kolleg/in,Mitarbeiter/in",
                    "--perspective-alias", "Kollege=Kolleg/in", "--perspective-alias",
                    " Chefin = Vorgesetzte/r", "--pool-small", "Weitere", "--missing", "prorate"});
  const InputOptions& input = options.input;
  // The list is split at commas and the blanks around a name are removed: " Kolleg/in" becomes
  // "Kolleg/in".
  EXPECT_EQ(input.perspectiveOrder,
            (std::vector<std::string>{"Vorgesetzte/r", "Kolleg/in", "Mitarbeiter/in"}));
  // Each pair holds the spelling first and the perspective it stands for second. Blanks on both
  // sides of the equals sign are dropped, so " Chefin = Vorgesetzte/r" gives {"Chefin",
  // "Vorgesetzte/r"}.
  EXPECT_EQ(input.perspectiveAliases, (std::vector<std::pair<std::string, std::string>>{
                                          {"Kollege", "Kolleg/in"}, {"Chefin", "Vorgesetzte/r"}}));
  EXPECT_EQ(input.poolSmall, std::optional<std::string>("Weitere"));
  EXPECT_EQ(input.reading.missing, MissingRule::Prorate);
  // The lookup ignores case: "KOLLEGE" matches the alias "Kollege" and yields its target in the
  // spelling used in the option.
  EXPECT_EQ(input.Naming().Resolved("KOLLEGE"), "Kolleg/in");
  const RaterRules rules = RaterRulesOf(input, {"Kolleg/in", "Weitere"});
  // The name given to --pool-small, "Weitere", stands at index 1 of the list passed in the line
  // above, counted from 0.
  EXPECT_EQ(rules.pool, 1);
  EXPECT_TRUE(rules.prorate);
  // No --max-missing was given, so this is the value that prorating brings by default: one missing
  // item. An explicit number may run from 0 to 7, and without --missing prorate it is refused.
  EXPECT_EQ(rules.maxMissing, 1);
}

TEST(ParseOptions, HelpAndVersionNeedNothingElse) {
  EXPECT_TRUE(ParseOptions({"--help"}).help);
  // Once help is asked for, neither the missing --norms nor the unknown option after it raises a
  // UsageError; --list-options below behaves alike.
  EXPECT_TRUE(ParseOptions({"-h", "--unknown"}).help);
  EXPECT_TRUE(ParseOptions({"--version"}).version);
  EXPECT_TRUE(ParseOptions({"--list-options", "--unknown"}).listOptions);
}

// One refused command line together with the complete message expected for it.
struct UsageCase {
  // Becomes the last part of the test's name, so it has to be unique in the list and made of
  // letters and digits; GoogleTest rejects blanks and dashes there.
  std::string name;
  Arguments arguments;
  std::string message;
};

// GoogleTest finds this overload through the namespace of UsageCase, so it has to stay in the same
// one. Without it, failures would show the struct as raw bytes.
void PrintTo(const UsageCase& usage, std::ostream* out) {
  *out << usage.name;
}

// Empty on purpose: it only ties the parameter type to the suite's name.
class UsageErrorTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, SaysWhatIsWrong) {
  try {
    ParseOptions(GetParam().arguments);
    // Reached only when ParseOptions returns normally, so a command line that is wrongly accepted
    // fails here. An exception of another type passes the handler below and is reported by
    // GoogleTest as a failure.
    FAIL() << "accepted";
  } catch (const UsageError& error) {
    // The whole text is compared, so a reworded message in the parser needs the same change in its
    // row below.
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// To add a case, add a row; the lambda at the end takes the test's name from it. Keep a row to a
// single mistake, since one message is expected. Several rows fix how names and values are
// compared: " KOLLEG/IN " repeats "Kolleg/in" and is quoted trimmed but in its own case, "out.SAV"
// counts as an SPSS file despite the capitals, and a second "--delimiter ;" is refused although
// the value is the same. Limits are tested at the first value outside: 50 and 100 percent, 0
// raters, 8 missing items.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, UsageErrorTest,
    testing::Values(
        UsageCase{"MissingNorms", {"p.txt"}, "--norms FILE is required"},
        UsageCase{"UnknownOption", {"--norms", "n", "--colour", "p"}, "unknown option '--colour'"},
        UsageCase{"UnknownShortOption", {"--norms", "n", "-x", "p"}, "unknown option '-x'"},
        UsageCase{"NormsWithoutValue", {"p.txt", "--norms"}, "option '--norms' needs a value"},
        UsageCase{
            "NoProfiles",
            {"--norms", "n"},
            "no profile files given (a file, a folder, '-', --table FILE or --self FILE --other "
            "FILE)"},
        UsageCase{"TableAndProfiles",
                  {"--norms", "n", "--table", "t", "p"},
                  "profile files and --table exclude each other"},
        UsageCase{"TwoDecimalSymbols",
                  {"--norms", "n", "--decimal-comma", "--decimal-point", "p"},
                  "--decimal-comma and --decimal-point exclude each other"},
        UsageCase{"ValueForAFlag",
                  {"--norms", "n", "--decimal-comma=yes", "p"},
                  "option '--decimal-comma' takes no value"},
        UsageCase{"OtherDelimiter",
                  {"--norms", "n", "--delimiter", "|", "p"},
                  "--delimiter takes ',', ';' or 'tab', not '|'"},
        UsageCase{"StandardInputTwice",
                  {"--norms", "n", "-", "-"},
                  "'-' (the list on standard input) may be given once"},
        // A second value would silently win over the first; both programs refuse it.
        UsageCase{
            "NormsTwice", {"--norms", "a", "--norms=b", "p"}, "option '--norms' is given twice"},
        // A pattern is checked before any table is opened.
        UsageCase{"PatternWithoutPlaceholder",
                  {"--norms", "n", "--table", "t", "--se-columns", "SE01_"},
                  "--se-columns \"SE01_\": no {n} for the item number (as in SE01_{n:02}, "
                  "SE[SQ{n:03}] or A{n})"},
        UsageCase{"MalformedPlaceholder",
                  {"--norms", "n", "--self", "s", "--other", "o", "--columns", "A{n:2}"},
                  "--columns \"A{n:2}\": \"{n:2}\" is no placeholder: write {n}, {n:02} or "
                  "{n:03}"},
        UsageCase{"PatternTwice",
                  {"--norms", "n", "--table", "t", "--fe-columns", "Q{n}", "--fe-columns", "x"},
                  "option '--fe-columns' is given twice"},
        UsageCase{"SamePatternForBoth",
                  {"--norms", "n", "--table", "t", "--se-columns", "Q{n}", "--fe-columns", "Q{n}"},
                  "--se-columns \"Q{n}\" and --fe-columns \"Q{n}\" both fit the header \"Q1\""},
        UsageCase{"PatternOfTwoFormsForATable",
                  {"--norms", "n", "--table", "t", "--columns", "A{n}"},
                  "--columns names the answer columns of --self and --other; for --table use "
                  "--se-columns and --fe-columns"},
        UsageCase{"TableTwice",
                  {"--norms", "n", "--table", "a", "--table", "b"},
                  "option '--table' is given twice"},
        UsageCase{"RatersWithoutTwoForms",
                  {"--norms", "n", "--raters", "--table", "t"},
                  "--raters reads several raters per person from --other: give --self FILE "
                  "--other FILE"},
        UsageCase{"PerspectiveWithoutRaters",
                  {"--norms", "n", "--self", "s", "--other", "o", "--perspective", "Rolle"},
                  "--perspective goes with --raters"},
        UsageCase{"MinimumWithoutRaters",
                  {"--norms", "n", "--self", "s", "--other", "o", "--min-raters", "2"},
                  "--min-raters goes with --raters"},
        UsageCase{"MinimumNoNumber",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--min-raters",
                   "Kolleg/in=drei"},
                  "--min-raters takes a number of raters (1 or more), or PERSPECTIVE=NUMBER, not "
                  "'Kolleg/in=drei'"},
        UsageCase{"MinimumZero",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--min-raters", "0"},
                  "--min-raters takes a number of raters (1 or more), or PERSPECTIVE=NUMBER, not "
                  "'0'"},
        UsageCase{"MinimumOfAPerspectiveTwice",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--min-raters",
                   "Kolleg/in=1", "--min-raters", " KOLLEG/IN =2"},
                  "--min-raters names the perspective \"KOLLEG/IN\" twice"},
        UsageCase{"GeneralMinimumTwice",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--min-raters", "2",
                   "--min-raters", "4"},
                  "option '--min-raters' is given twice without a perspective"},
        UsageCase{
            "PerspectivesTableWithoutAColumn",
            {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--perspectives", "p.csv"},
            "--perspectives FILE needs --raters and --perspective NAME"},
        UsageCase{"ConfidenceOfFifty",
                  {"--norms", "n", "--table", "t", "--confidence", "50"},
                  "--confidence takes a level in percent above 50 and below 100 (95, 99.5), not "
                  "'50'"},
        UsageCase{"ConfidenceOfAHundred",
                  {"--norms", "n", "--table", "t", "--confidence", "100"},
                  "--confidence takes a level in percent above 50 and below 100 (95, 99.5), not "
                  "'100'"},
        UsageCase{"ConfidenceNoNumber",
                  {"--norms", "n", "--table", "t", "--confidence", "95%"},
                  "--confidence takes a level in percent above 50 and below 100 (95, 99.5), not "
                  "'95%'"},
        UsageCase{"ConfidenceWithADecimalComma",
                  {"--norms", "n", "--table", "t", "--confidence", "99,5"},
                  "--confidence takes a level in percent above 50 and below 100 (95, 99.5), not "
                  "'99,5'"},
        UsageCase{"ConfidenceTwice",
                  {"--norms", "n", "--table", "t", "--confidence", "90", "--confidence", "99"},
                  "option '--confidence' is given twice"},
        UsageCase{"OtherMissingRule",
                  {"--norms", "n", "--table", "t", "--missing", "mean"},
                  "--missing takes 'error' or 'prorate', not 'mean'"},
        UsageCase{"MaxMissingWithoutProrating",
                  {"--norms", "n", "--table", "t", "--max-missing", "2"},
                  "--max-missing goes with --missing prorate"},
        UsageCase{"MaxMissingBeyondAScale",
                  {"--norms", "n", "--table", "t", "--missing", "prorate", "--max-missing", "8"},
                  "--max-missing takes a number of items from 0 to 7, not '8'"},
        UsageCase{"AnswerAsMissingCode",
                  {"--norms", "n", "--table", "t", "--missing-codes", "-9, 3"},
                  "--missing-codes: '3' is an answer (1..4), not a missing code"},
        UsageCase{"EmptyMissingCode",
                  {"--norms", "n", "--table", "t", "--missing-codes", "-9,,-99"},
                  "--missing-codes takes codes separated by commas (e.g. -9,-99), not '-9,,-99'"},
        UsageCase{"MissingRuleForProfileFiles",
                  {"--norms", "n", "--missing", "prorate", "p.txt"},
                  "--missing is about reading tables: give --table FILE, or --self FILE --other "
                  "FILE"},
        UsageCase{"PatternsOfTheWrongInput",
                  {"--norms", "n", "--self", "s", "--other", "o", "--se-columns", "A{n}"},
                  "--se-columns names the answer columns of --table; for --self and --other use "
                  "--columns"},
        UsageCase{"PerspectiveOrderWithoutRaters",
                  {"--norms", "n", "--self", "s", "--other", "o", "--perspective-order", "A,B"},
                  "--perspective-order goes with --raters"},
        UsageCase{"AliasWithoutPerspectiveColumn",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--perspective-alias",
                   "Kollege=Kolleg/in"},
                  "--perspective-alias names perspectives: give --perspective NAME, the column "
                  "that says them"},
        UsageCase{"PerspectiveMinimumWithoutPerspectiveColumn",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--min-raters",
                   "Vorgesetzte/r=1"},
                  "--min-raters PERSPECTIVE=K names perspectives: give --perspective NAME, the "
                  "column that says them"},
        UsageCase{"EmptyNameInTheOrder",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--perspective", "P",
                   "--perspective-order", "A,,B"},
                  "--perspective-order takes perspectives separated by commas "
                  "(Vorgesetzte/r,Kolleg/in), not 'A,,B'"},
        UsageCase{"NameTwiceInTheOrder",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--perspective", "P",
                   "--perspective-order", "Kolleg/in, KOLLEG/IN"},
                  "--perspective-order names the perspective \"KOLLEG/IN\" twice"},
        UsageCase{"AliasWithoutTarget",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--perspective", "P",
                   "--perspective-alias", "Kollege="},
                  "--perspective-alias takes SPELLING=PERSPECTIVE (Kollege=Kolleg/in), not "
                  "'Kollege='"},
        UsageCase{
            "AliasOfAnAlias",
            {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--perspective", "P",
             "--perspective-alias", "Kollege=Kolleg/in", "--perspective-alias", "Kollegin=kollege"},
            "--perspective-alias: \"kollege\" is both a spelling and a perspective"},
        UsageCase{"PoolTwice",
                  {"--norms", "n", "--self", "s", "--other", "o", "--raters", "--perspective", "P",
                   "--pool-small", "Weitere", "--pool-small", "Andere"},
                  "option '--pool-small' is given twice"},
        UsageCase{"ByteOrderMarkOnStandardOutput",
                  {"--norms", "n", "--table", "t", "--bom"},
                  "--bom marks the CSV files of -o, --summary, --item-analysis and "
                  "--perspectives, and none is named; standard output and SPSS data files never "
                  "get a byte-order mark"},
        UsageCase{"ByteOrderMarkOnAnSpssFile",
                  {"--norms", "n", "--table", "t", "--bom", "-o", "out.SAV"},
                  "--bom marks the CSV files of -o, --summary, --item-analysis and "
                  "--perspectives, and none is named; standard output and SPSS data files never "
                  "get a byte-order mark"},
        UsageCase{"ByteOrderMarkOnANormFile",
                  {"--make-norms", "n", "--table", "t", "--bom"},
                  "--bom does not go with --make-norms, which writes only the norm file"},
        UsageCase{"ByteOrderMarkWithAValue",
                  {"--norms", "n", "--table", "t", "--bom=yes", "-o", "o.csv"},
                  "option '--bom' takes no value"},
        UsageCase{"OtherEncoding",
                  {"--norms", "n", "--table", "t", "--encoding", "latin1"},
                  "--encoding takes 'utf-8' or 'cp1252', not 'latin1' (UTF-16 is recognised by "
                  "its byte-order mark)"},
        UsageCase{"DelimiterTwice",
                  {"--norms", "n", "--delimiter", ";", "--delimiter", ";", "p"},
                  "option '--delimiter' is given twice"},
        UsageCase{"ScalesTwice",
                  {"--norms", "n", "--scales", "a", "--scales=b", "p"},
                  "option '--scales' is given twice"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

}  // namespace
