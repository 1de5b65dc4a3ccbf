/*
 * Turns the command-line words that describe a group's input into one InputOptions value, then
 * checks that they fit together and derives the rules for raters from them. TakeInputArgument is
 * fed one argument at a time and raises UsageError at once for a malformed value or a forbidden
 * repetition. Conflicts that depend on several options mostly wait for CheckInput, which has to
 * run after the last argument because options may come in any order. NamedFiles, Naming,
 * PerspectiveMinimums and RaterRulesOf then only read the filled options. Perspective names are
 * kept as typed and compared case-folded at each use, so letter case makes no difference.
 */
#include "inputs/input_options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <system_error>
#include <utility>

#include "files/ascii_case.h"
#include "model/tiral_error.h"
#include "tables/answer_columns.h"
#include "tables/blanks.h"
#include "tables/case_folding.h"

namespace {

// The two constants mirror each other: both characters change places, so neither pair uses one
// character in two roles. SymbolsFrom tells them apart by the decimal symbol alone.
constexpr LocaleSymbols kDecimalComma{',', '.'};
constexpr LocaleSymbols kDecimalPoint{'.', ','};

// Repeating the same option is harmless, since equal symbols pass the test; only the opposite
// choice is refused. An unset value means that neither option was given, so the first one simply
// fills it.
void SetNumberSymbols(InputOptions& options, LocaleSymbols symbols) {
  if (options.numberSymbols && *options.numberSymbols != symbols) {
    throw UsageError("--decimal-comma and --decimal-point exclude each other");
  }
  options.numberSymbols = symbols;
}

// "--min-raters 3" or "--min-raters Vorgesetzte/r=1": the number after the last '='.
void TakeMinimumRaters(InputOptions& options, const Argument& option, const std::string& value) {
  // The last '=' separates the number, so a perspective may itself contain one: "A=B=2" gives the
  // name "A=B" and the number 2. Without any '=' the whole value has to be the number.
  const std::size_t equals = value.rfind('=');
  const std::string number = equals == std::string::npos ? value : value.substr(equals + 1);
  int minimum = 0;
  const char* const last = std::next(number.data(), static_cast<std::ptrdiff_t>(number.size()));
  const auto [end, error] = std::from_chars(number.data(), last, minimum);
  const std::string name = equals == std::string::npos
                               ? std::string()
                               : std::string(WithoutBlanksAround(value.substr(0, equals)));
  // from_chars stops at the first character that does not belong to a number, so the end must be
  // reached: "3x" stops at 'x' and is refused, as are an empty number, a leading blank and a value
  // too large for int. "=3" fails on its empty name, which is told apart from a plain "3" by
  // whether there was a '='.
  if (error != std::errc() || end != last || minimum < 1 ||
      (equals != std::string::npos && name.empty())) {
    throw UsageError(
        "--min-raters takes a number of raters (1 or more), or PERSPECTIVE=NUMBER, "
        "not '" +
        value + "'");
  }
  // A plain number sets the general minimum and leaves the named ones alone, so "--min-raters 3
  // --min-raters Vorgesetzte/r=1" is valid. A second plain number is refused even when it is the
  // same.
  if (equals == std::string::npos) {
    if (options.minRaters) {
      throw UsageError("option '" + option.text + "' is given twice without a perspective");
    }
    options.minRaters = minimum;
    return;
  }
  // Names are compared here as typed, without aliases, because an alias may still follow on the
  // command line. PerspectiveMinimums resolves them later.
  for (const auto& [earlier, count] : options.perspectiveMinimums) {
    if (CaseFolded(earlier) == CaseFolded(name)) {
      throw UsageError("--min-raters names the perspective \"" + name + "\" twice");
    }
  }
  options.perspectiveMinimums.emplace_back(name, minimum);
}

// "Vorgesetzte/r,Kolleg/in,Mitarbeiter/in": the names without blanks around them, none empty,
// none twice.
std::vector<std::string> PerspectiveOrderOf(const std::string& value) {
  std::vector<std::string> names;
  std::size_t start = 0;
  // Each round cuts out one name, and the round that finds no further comma returns. For "A, B"
  // the first comma is at 1, giving "A" and a new start of 2; the second round takes the rest, "
  // B", and trims it to "B".
  for (;;) {
    const std::size_t comma = value.find(',', start);
    const std::string name(WithoutBlanksAround(
        std::string_view(value).substr(start, comma == std::string::npos ? comma : comma - start)));
    // This also catches a trailing comma: for "A," the next start equals the length, where substr
    // still is valid and yields an empty view. An empty value fails in the same way in the first
    // round, so a returned list has at least one name; TakeInputArgument relies on that to notice
    // a repeated option.
    if (name.empty()) {
      throw UsageError(
          "--perspective-order takes perspectives separated by commas (Vorgesetzte/r,Kolleg/in), "
          "not '" +
          value + "'");
    }
    for (const std::string& earlier : names) {
      if (CaseFolded(earlier) == CaseFolded(name)) {
        throw UsageError("--perspective-order names the perspective \"" + name + "\" twice");
      }
    }
    names.push_back(name);
    if (comma == std::string::npos) {
      return names;
    }
    start = comma + 1;
  }
}

// "Kollege=Kolleg/in": a spelling, and the perspective it stands for.
void TakePerspectiveAlias(InputOptions& options, const std::string& value) {
  // The first '=' separates here, unlike in --min-raters: "A=B=C" makes "A" a spelling of "B=C". A
  // missing '=' leaves both parts empty and so ends in the same error as an empty side.
  const std::size_t equals = value.find('=');
  const std::string spelling = equals == std::string::npos
                                   ? std::string()
                                   : std::string(WithoutBlanksAround(value.substr(0, equals)));
  const std::string name = equals == std::string::npos
                               ? std::string()
                               : std::string(WithoutBlanksAround(value.substr(equals + 1)));
  if (spelling.empty() || name.empty()) {
    throw UsageError("--perspective-alias takes SPELLING=PERSPECTIVE (Kollege=Kolleg/in), not '" +
                     value + "'");
  }
  // One spelling may stand for one perspective only, but several spellings may share a
  // perspective: "Kollege=Kolleg/in" and "Kollegin=Kolleg/in" go together.
  for (const auto& [earlier, target] : options.perspectiveAliases) {
    if (CaseFolded(earlier) == CaseFolded(spelling)) {
      throw UsageError("--perspective-alias gives the spelling \"" + spelling + "\" twice");
    }
  }
  // Keeps spellings and perspectives apart, so that an alias never leads to another alias and one
  // lookup is enough, whatever the order of the options. After "Kollege=Kolleg/in", the alias
  // "Kolleg/in=Team" is refused because its spelling is an earlier target, and "Team=Kollege"
  // because its target is an earlier spelling.
  for (const auto& [earlier, target] : options.perspectiveAliases) {
    if (CaseFolded(target) == CaseFolded(spelling) || CaseFolded(earlier) == CaseFolded(name)) {
      throw UsageError("--perspective-alias: \"" +
                       (CaseFolded(target) == CaseFolded(spelling) ? spelling : name) +
                       "\" is both a spelling and a perspective");
    }
  }
  // The loops above compare with earlier aliases only, so a first alias such as "Team=team" gets
  // past them and has to be caught here.
  if (CaseFolded(spelling) == CaseFolded(name)) {
    throw UsageError("--perspective-alias: \"" + spelling + "\" names itself");
  }
  options.perspectiveAliases.emplace_back(spelling, name);
}

// The rule's name is accepted in any ASCII letter case; anything else, including an empty value,
// raises UsageError instead of falling back to a default.
MissingRule MissingRuleOf(const std::string& value) {
  if (EqualIgnoringAsciiCase(value, "error")) {
    return MissingRule::Error;
  }
  if (EqualIgnoringAsciiCase(value, "prorate")) {
    return MissingRule::Prorate;
  }
  throw UsageError("--missing takes 'error' or 'prorate', not '" + value + "'");
}

// Zero is allowed and means that no gap is prorated. The whole value must be a number: "2x" is
// refused because parsing stops before the end, "-1" and "8" because they parse but lie outside
// the range.
int MaxMissingOf(const std::string& value) {
  int count = 0;
  const char* const last = std::next(value.data(), static_cast<std::ptrdiff_t>(value.size()));
  const auto [end, error] = std::from_chars(value.data(), last, count);
  // A scale of eight items keeps at least one answered item at 7 gaps.
  constexpr int kMostGaps = 7;
  if (error != std::errc() || end != last || count < 0 || count > kMostGaps) {
    throw UsageError("--max-missing takes a number of items from 0 to 7, not '" + value + "'");
  }
  return count;
}

// "-9,-99": the codes, without blanks around them; none may be empty or an answer.
std::vector<std::string> MissingCodesOf(const std::string& value) {
  std::vector<std::string> codes;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = value.find(',', start);
    const std::string code(WithoutBlanksAround(
        std::string_view(value).substr(start, comma == std::string::npos ? comma : comma - start)));
    if (code.empty()) {
      throw UsageError("--missing-codes takes codes separated by commas (e.g. -9,-99), not '" +
                       value + "'");
    }
    // Only a single character from 1 to 4 counts as an answer here, so longer codes such as "-1"
    // or "11" pass. Were "3" taken as a missing code, genuine answers of 3 could no longer be told
    // from gaps.
    if (code.size() == 1 && code[0] >= '1' && code[0] <= '4') {
      throw UsageError("--missing-codes: '" + code + "' is an answer (1..4), not a missing code");
    }
    codes.push_back(code);
    if (comma == std::string::npos) {
      return codes;
    }
    start = comma + 1;
  }
}

// Each encoding has two accepted spellings, compared without regard to ASCII letter case. UTF-16
// has no name here, so asking for it ends in the error, whose text says how such files are
// recognised.
TextEncoding EncodingOf(const std::string& value) {
  for (const std::string_view name : {"utf-8", "utf8"}) {
    if (EqualIgnoringAsciiCase(value, name)) {
      return TextEncoding::Utf8;
    }
  }
  for (const std::string_view name : {"cp1252", "windows-1252"}) {
    if (EqualIgnoringAsciiCase(value, name)) {
      return TextEncoding::Windows1252;
    }
  }
  throw UsageError("--encoding takes 'utf-8' or 'cp1252', not '" + value +
                   "' (UTF-16 is recognised by its byte-order mark)");
}

// "95", "99.5": a level in percent strictly between 50 and 100, with a decimal point.
double ConfidenceOf(const std::string& value) {
  double percent = 0.0;
  const char* const last = std::next(value.data(), static_cast<std::ptrdiff_t>(value.size()));
  // The fixed format does not read an exponent, so "6e1" stops at 'e' and fails the end test
  // below. from_chars ignores the locale as well: "99,5" stops at the comma and is refused.
  const auto [end, error] = std::from_chars(value.data(), last, percent, std::chars_format::fixed);
  constexpr double kLowest = 50.0;
  constexpr double kHighest = 100.0;
  // The range is tested as a negated "inside" condition so that NaN, which from_chars can parse
  // from "nan", is refused too: each comparison with it is false. Both bounds are excluded, so
  // "50" and "100" fail while "99.5" passes.
  if (error != std::errc() || end != last || !(percent > kLowest && percent < kHighest)) {
    throw UsageError(
        "--confidence takes a level in percent above 50 and below 100 (95, 99.5), not '" + value +
        "'");
  }
  return percent;
}

// These options are handled by TakeTableOption, which records each one given, and
// CheckTableReading refuses them without a table. A name added here needs its own branch in
// TakeTableOption, because the last branch there treats whatever is left as --encoding.
constexpr std::array<std::string_view, 8> kTableOptions{
    "--missing",    "--max-missing", "--missing-codes", "--se-columns",
    "--fe-columns", "--columns",     "--answer-labels", "--encoding"};

// The other options that name an input. An option in neither list is not taken, so the list
// the programs print (--list-options) holds every option they take.
constexpr std::array<std::string_view, 15> kInputOptions{"--table",
                                                         "--self",
                                                         "--other",
                                                         "--id",
                                                         "--raters",
                                                         "--perspective",
                                                         "--min-raters",
                                                         "--perspective-order",
                                                         "--perspective-alias",
                                                         "--pool-small",
                                                         "--norm-group",
                                                         "--norm-group-column",
                                                         "--confidence",
                                                         "--decimal-comma",
                                                         "--decimal-point"};

// The size is a template parameter, so that the two option lists, which differ in length, share
// one exact, case-sensitive search.
template <std::size_t N>
bool IsOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Tells whether a table option was typed at all, which the value in TableReading cannot show when
// it equals the default.
bool Given(const InputOptions& options, std::string_view option) {
  return std::find(options.tableOptions.begin(), options.tableOptions.end(), option) !=
         options.tableOptions.end();
}

// Takes an option about reading tables, each of which may be given once.
void TakeTableOption(InputOptions& options, const Argument& option, const std::string& value) {
  if (Given(options, option.text)) {
    throw UsageError("option '" + option.text + "' is given twice");
  }
  // Recording the name serves two purposes: Given finds repetitions with it, and CheckTableReading
  // names the first entry when there is no table, so the order of the command line is kept.
  options.tableOptions.push_back(option.text);
  TableReading& reading = options.reading;
  const std::string& name = option.text;
  if (name == "--missing") {
    reading.missing = MissingRuleOf(value);
  } else if (name == "--max-missing") {
    reading.maxMissing = MaxMissingOf(value);
  } else if (name == "--missing-codes") {
    reading.missingCodes = MissingCodesOf(value);
  } else if (name == "--se-columns") {
    reading.seColumns = value;
  } else if (name == "--fe-columns") {
    reading.feColumns = value;
  } else if (name == "--columns") {
    reading.columns = value;
  } else if (name == "--answer-labels") {
    reading.answerLabelsPath = value;
  } else {
    reading.encoding = EncodingOf(value);
  }
}

}  // namespace

std::string SymbolsFrom(const std::optional<LocaleSymbols>& given) {
  if (!given) {
    return "the regional settings";
  }
  return given->decimal == ',' ? "--decimal-comma" : "--decimal-point";
}

std::vector<RunFile> InputOptions::NamedFiles() const {
  std::vector<RunFile> files;
  for (const std::string& path : profilePaths) {
    // "-" stands for a list on standard input and names no file, so it has no place among the
    // named files.
    if (path != "-") {
      files.push_back({"an input", path});
    }
  }
  // The pairs carry pointers to the paths, which avoids copying strings just to loop over them.
  // std::pair's deduction turns the literals into const char*, so the three pairs have one type
  // although the literals differ in length, as the braced list requires.
  for (const auto& [role, table] :
       {std::pair{"--table", &tablePath}, std::pair{"--self", &selfPath},
        std::pair{"--other", &otherPath}}) {
    if (!table->empty()) {
      files.push_back({role, *table});
    }
  }
  if (!reading.answerLabelsPath.empty()) {
    files.push_back({"--answer-labels", reading.answerLabelsPath});
  }
  return files;
}

PerspectiveNaming InputOptions::Naming() const {
  return {.order = perspectiveOrder,
          .aliases = perspectiveAliases,
          .pool = poolSmall,
          .minimums = perspectiveMinimums};
}

// The result runs parallel to `perspectives`: entry i belongs to perspective i. Each entry starts
// with the general minimum and is replaced when a named one matches. With a general 3 and
// "Vorgesetzte/r=1", the perspectives Vorgesetzte/r and Kolleg/in get 1 and 3. A named minimum
// that matches no perspective has no effect.
std::vector<int> PerspectiveMinimums(const InputOptions& options,
                                     const std::vector<std::string>& perspectives) {
  const PerspectiveNaming naming = options.Naming();
  std::vector<int> minimums;
  for (const std::string& perspective : perspectives) {
    int minimum = options.GeneralMinimum();
    for (const auto& [name, count] : options.perspectiveMinimums) {
      // The name is resolved through the aliases first, so a minimum given for "Kollege" reaches
      // "Kolleg/in" when that alias exists. The loop does not stop at a match: if two given names
      // resolve to the same perspective, the later one counts.
      if (CaseFolded(naming.Resolved(name)) == CaseFolded(perspective)) {
        minimum = count;
      }
    }
    minimums.push_back(minimum);
  }
  return minimums;
}

// The indexes in the result, both of the minimums and of the pool, refer to `perspectives` as
// passed, so they hold only for a list in that same order.
RaterRules RaterRulesOf(const InputOptions& options, const std::vector<std::string>& perspectives) {
  RaterRules rules{.minimums = PerspectiveMinimums(options, perspectives),
                   .generalMinimum = options.GeneralMinimum(),
                   .pool = -1,
                   .prorate = options.reading.missing == MissingRule::Prorate,
                   .maxMissing = 0};
  // The limit is passed on only when prorating. Otherwise it stays 0, whatever value the table
  // reading holds, so no gap is allowed for.
  if (rules.prorate) {
    rules.maxMissing = options.reading.maxMissing;
  }
  if (options.poolSmall) {
    for (std::size_t at = 0; at < perspectives.size(); ++at) {
      if (CaseFolded(perspectives[at]) == CaseFolded(*options.poolSmall)) {
        rules.pool = static_cast<int>(at);
      }
    }
  }
  return rules;
}

// The views point into string literals, which live as long as the program, so the returned list
// may be kept. The order is that of the two arrays, not that of the help text.
std::vector<std::string_view> InputOptionNames() {
  std::vector<std::string_view> names(kInputOptions.begin(), kInputOptions.end());
  names.insert(names.end(), kTableOptions.begin(), kTableOptions.end());
  return names;
}

bool TakeInputArgument(const Argument& argument, ArgumentList& list, InputOptions& options) {
  const std::string& name = argument.text;
  // An option in neither list is turned down before any branch sees it, so a new option needs both
  // a list entry and a branch below. Operands skip this test and are taken as profile paths,
  // whatever their text.
  if (!argument.operand && !IsOneOf(kInputOptions, name) && !IsOneOf(kTableOptions, name)) {
    return false;
  }
  if (argument.operand) {
    options.profilePaths.push_back(name);
  } else if (name == "--table") {
    SetOnce(options.tablePath, argument, list.ValueOf(argument));
  } else if (name == "--self") {
    SetOnce(options.selfPath, argument, list.ValueOf(argument));
  } else if (name == "--other") {
    SetOnce(options.otherPath, argument, list.ValueOf(argument));
  } else if (name == "--id") {
    SetOnce(options.idColumn, argument, list.ValueOf(argument));
  } else if (name == "--raters") {
    ArgumentList::NoValue(argument);
    options.raters = true;
  } else if (name == "--perspective") {
    SetOnce(options.perspectiveColumn, argument, list.ValueOf(argument));
  } else if (name == "--min-raters") {
    TakeMinimumRaters(options, argument, list.ValueOf(argument));
  } else if (name == "--perspective-order") {
    // An empty order can stand for "not given" because PerspectiveOrderOf never returns an empty
    // list.
    if (!options.perspectiveOrder.empty()) {
      throw UsageError("option '" + name + "' is given twice");
    }
    options.perspectiveOrder = PerspectiveOrderOf(list.ValueOf(argument));
  } else if (name == "--perspective-alias") {
    TakePerspectiveAlias(options, list.ValueOf(argument));
  } else if (name == "--pool-small") {
    const std::string pool(WithoutBlanksAround(list.ValueOf(argument)));
    if (pool.empty()) {
      throw UsageError("--pool-small takes the name of the pooled perspective (Weitere)");
    }
    if (options.poolSmall) {
      throw UsageError("option '" + name + "' is given twice");
    }
    options.poolSmall = pool;
  } else if (name == "--norm-group" || name == "--norm-group-column") {
    // Both options share the trimming and the test for emptiness; the reference picks the field to
    // fill. That they exclude each other is left to CheckNormGroups, once all arguments are known.
    std::optional<std::string>& target =
        name == "--norm-group" ? options.normGroup : options.normGroupColumn;
    const std::string value(WithoutBlanksAround(list.ValueOf(argument)));
    if (value.empty()) {
      throw UsageError(name == "--norm-group"
                           ? "--norm-group takes the name of a group of the norm set"
                           : "--norm-group-column takes the name of a column of the persons' "
                             "table");
    }
    SetOnce(target, argument, value);
  } else if (name == "--confidence") {
    const std::string& value = list.ValueOf(argument);
    if (options.confidence) {
      throw UsageError("option '" + name + "' is given twice");
    }
    options.confidence = ConfidenceOf(value);
  } else if (IsOneOf(kTableOptions, name)) {
    TakeTableOption(options, argument, list.ValueOf(argument));
  } else if (name == "--decimal-comma" || name == "--decimal-point") {
    ArgumentList::NoValue(argument);
    SetNumberSymbols(options, name == "--decimal-comma" ? kDecimalComma : kDecimalPoint);
  } else {
    // Reached only by a name that stands in kInputOptions but has no branch above.
    return false;
  }
  return true;
}

void CheckTableReading(const InputOptions& options) {
  const TableReading& reading = options.reading;
  // Without tables these options would have no effect, so they are refused rather than ignored.
  // The message names the one given first.
  if (!options.FromTables() && !options.tableOptions.empty()) {
    throw UsageError(options.tableOptions.front() +
                     " is about reading tables: give --table FILE, or --self FILE --other FILE");
  }
  if (!options.FromTables()) {
    return;
  }
  // Asks whether the option was typed, not what its value is, since a limit is present in the
  // reading by default too. The rule has to be judged here because --missing may follow
  // --max-missing on the command line.
  if (Given(options, "--max-missing") && reading.missing != MissingRule::Prorate) {
    throw UsageError("--max-missing goes with --missing prorate");
  }
  // From here on the input is known to come from tables, so an empty tablePath means the two
  // forms. --table holds both sets of answers and needs two patterns, while each of the two forms
  // has one set and takes --columns.
  if ((reading.seColumns || reading.feColumns) && options.tablePath.empty()) {
    throw UsageError(std::string(reading.seColumns ? "--se-columns" : "--fe-columns") +
                     " names the answer columns of --table; for --self and --other use --columns");
  }
  if (reading.columns && !options.tablePath.empty()) {
    throw UsageError(
        "--columns names the answer columns of --self and --other; for --table use --se-columns "
        "and --fe-columns");
  }
  // A malformed pattern is the command line's fault: said before any table is opened.
  try {
    // The resulting patterns are dropped; the call is made for the error it raises on a malformed
    // one. That error is turned into a UsageError, so it is reported like other mistakes on the
    // command line.
    ColumnPatternsOf(reading, options.tablePath.empty() ? TableForm::SelfAssessments
                                                        : TableForm::BothAssessments);
  } catch (const TiralError& error) {
    throw UsageError(error.what());
  }
}

// --norm-group alone needs no table, because one name for everyone does not depend on a person's
// row; it therefore also works with profile files.
void CheckNormGroups(const InputOptions& options) {
  if (options.normGroup && options.normGroupColumn) {
    throw UsageError(
        "--norm-group (one group for everyone) and --norm-group-column (each person's own) "
        "exclude each other");
  }
  if (options.normGroupColumn && !options.FromTables()) {
    throw UsageError(
        "--norm-group-column names a column of the persons' rows: give --table FILE, or --self "
        "FILE --other FILE");
  }
}

// The order of the checks matters. Mixed kinds of input are refused first, then half a pair of
// forms, then no input at all, so the later checks can rely on exactly one complete kind being
// present.
void CheckInput(const InputOptions& options) {
  // True as soon as one of the two forms is given, so that a lone --self or --other gets the
  // message about its missing partner instead of the one about no input.
  const bool forms = !options.selfPath.empty() || !options.otherPath.empty();
  if (!options.tablePath.empty() && !options.profilePaths.empty()) {
    throw UsageError("profile files and --table exclude each other");
  }
  if (forms && (!options.tablePath.empty() || !options.profilePaths.empty())) {
    throw UsageError(std::string("--self/--other and ") +
                     (options.tablePath.empty() ? "profile files" : "--table") +
                     " exclude each other");
  }
  if (forms && options.selfPath.empty()) {
    throw UsageError("--other FILE needs --self FILE (the self-assessments)");
  }
  if (forms && options.otherPath.empty()) {
    throw UsageError("--self FILE needs --other FILE (the external assessments)");
  }
  if (options.Empty()) {
    throw UsageError(
        "no profile files given (a file, a folder, '-', --table FILE or --self FILE --other "
        "FILE)");
  }
  if (options.idColumn && !options.FromTables()) {
    throw UsageError("--id names a column of --table or of --self and --other");
  }
  CheckTableReading(options);
  if (options.raters && !forms) {
    throw UsageError(
        "--raters reads several raters per person from --other: give --self FILE "
        "--other FILE");
  }
  // These options would silently do nothing without --raters, so the first one found is reported.
  // The plain and the named minimums count alike here, since both come from --min-raters.
  if (!options.raters) {
    for (const auto& [given, option] :
         {std::pair{options.perspectiveColumn.has_value(), "--perspective"},
          std::pair{options.minRaters || !options.perspectiveMinimums.empty(), "--min-raters"},
          std::pair{!options.perspectiveOrder.empty(), "--perspective-order"},
          std::pair{!options.perspectiveAliases.empty(), "--perspective-alias"},
          std::pair{options.poolSmall.has_value(), "--pool-small"}}) {
      if (given) {
        throw UsageError(std::string(option) + " goes with --raters");
      }
    }
  }
  // A plain --min-raters N is missing from this list on purpose: it also governs "all others",
  // which needs no perspective column. Only options that name a perspective require one.
  if (!options.perspectiveColumn) {
    for (const auto& [given, option] :
         {std::pair{!options.perspectiveMinimums.empty(), "--min-raters PERSPECTIVE=K"},
          std::pair{!options.perspectiveOrder.empty(), "--perspective-order"},
          std::pair{!options.perspectiveAliases.empty(), "--perspective-alias"},
          std::pair{options.poolSmall.has_value(), "--pool-small"}}) {
      if (given) {
        throw UsageError(std::string(option) +
                         " names perspectives: give --perspective NAME, the column that says them");
      }
    }
  }
  CheckNormGroups(options);
  // Standard input can be read to its end just once, so a second '-' would find nothing left.
  // Other paths may stand beside a single '-'.
  int fromStandardInput = 0;
  for (const std::string& path : options.profilePaths) {
    fromStandardInput += path == "-" ? 1 : 0;
  }
  if (fromStandardInput > 1) {
    throw UsageError("'-' (the list on standard input) may be given once");
  }
}

// The header's extern declaration has to be included before this definition, because a const
// pointer at namespace scope would otherwise have internal linkage and be invisible to other
// sources. The raw string is kept as written, line breaks and indentation included. The limits and
// defaults in it are plain text: a change to kDefaultMinimumRaters (3), kDefaultConfidence (95) or
// kMostGaps (7) has to be repeated here by hand.
const char* const kInputOptionsHelp =
    R"(  --table FILE       read persons from a CSV table instead: a header row,
                     then an id column and 72 answer columns, found by their
                     names (SE1..SE36, FE1..FE36; also se_01, FE.36, SE 7)
                     wherever they stand, other columns ignored; without such
                     names the id and SE items 1-36, then FE items 1-36 in this
                     order; comma, semicolon or tab, recognised from the header;
                     answers 1..4 or the captions ("Trifft voll zu" .. "Trifft
                     nicht zu") in any case, also after their code ("4 - ...")
  --self FILE        the self-assessments and the external assessments as two
  --other FILE       tables, joined on the id: each an id column and 36 answers,
                     named 1..36, item1..item36 or SE1../FE1.., or in order;
                     a table named .sav is an SPSS data file: its variables are
                     the columns, a value label that is a caption the answer,
                     its missing values unanswered
  --id NAME          the id column of the tables (default: the first column)
  --raters           the rows of --other with one id are that person's raters;
                     shown: "all others" (their means, spread, r, agreement) and
                     each perspective with enough raters
  --perspective NAME the column of --other that says each rater's perspective
  --min-raters N     the raters a perspective and "all others" need to be shown
                     (default 3); PERSPECTIVE=K for one perspective (repeatable)
  --perspective-order L
                     the perspectives' order, separated by commas, in every
                     table and report, and their marks; others follow as seen
  --perspective-alias S=P
                     count the spelling S as the perspective P (repeatable)
  --pool-small NAME  pool the raters of perspectives below their minimum into
                     the perspective NAME, shown when it reaches its minimum
  --missing RULE     an unanswered item (an empty field, or a --missing-codes
                     code): 'error' makes the row an error row (the default);
                     'prorate' gives a scale with at most --max-missing such
                     items (default 1) the mean of its answered items times
                     its number of items as its sum, and no sum with more;
                     with --raters each rater's sheet so
  --max-missing K    unanswered items a scale may have and be prorated (0..7)
  --missing-codes L  codes that mean no answer, separated by commas (-9,-99)
  --se-columns PAT   the SE and FE answer columns of --table where the names
  --fe-columns PAT   above do not fit: the header text with {n} for the item
                     number, {n:02} for it with two digits, {n:03} with three
                     (SE01_{n:02}, SE[SQ{n:03}], A{n}); letters in any case
  --columns PAT      the same for the answer columns of --self and --other
  --answer-labels F  more captions that count as answers, read as the captions
                     are: a UTF-8 file of lines TEXT=VALUE (Trifft eher zu=3)
  --encoding NAME    the tables' encoding: utf-8 (the default; UTF-16 with a
                     byte-order mark is recognised) or cp1252 (Windows)
  --norm-group NAME  score everyone against the group NAME of a norm set
  --norm-group-column COLUMN
                     the column of --table or of --self that says each
                     person's norm group: which group of a norm set they are
                     scored against, and the groups of a norm set made
  --confidence P     the level in percent (above 50, below 100; default 95) of
                     the confidence intervals and critical differences of
                     scores against a norm set with reliabilities
  --decimal-comma    read norm files with a decimal comma,
  --decimal-point    or with a decimal point, whatever the regional settings say
)";
