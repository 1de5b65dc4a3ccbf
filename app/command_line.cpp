/*
 * Turns the program's arguments into one CommandLine value that says what to run, without opening
 * a file itself. Parse first collects the options in the order given, offering each argument to
 * the shared input options before the window's own, and then checks which of them go together. The
 * checks branch by kind of run: a report of change, a group report, printed profiles, or the
 * window. The branches move the collected input into the result, so whatever else is needed from
 * it is copied out before. A mistake is thrown as UsageError from wherever it is found and becomes
 * an exit with a message.
 */
#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>
#include <utility>

namespace {

// Printed in two places: at the head of the help text, and alone after the message of a usage
// mistake.
constexpr const char* kUsage =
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

// The umlaut is written as its two UTF-8 bytes, and the literal is split right after them: "f" is
// a hexadecimal digit, so an unbroken "\xb6ffnen" would read the letters as part of the escape.
constexpr const char* kHelpStart =
    "\n"
    "Scores a self-assessment and an external assessment of a 36-item questionnaire.\n"
    "The files given are loaded at start, in this order, as the menu commands load them:\n"
    "\n"
    "  --items FILE       item wordings (Sprache > Item Deutsch)\n"
    "  --scales FILE      scale names (Sprache > Profil Deutsch)\n"
    "  --norms FILE       norm table (Normtabelle > Normtabelle lesen): a norm file,\n"
    "                     or a norm set, of which --norm-group NAME names the group\n"
    "                     (else the window asks)\n"
    "  PROFILE            answers of both assessments (Profil > Profil \xc3\xb6"
    "ffnen)\n"
    "  --person ID        the answers of the person with this id in --table FILE,\n"
    "                     or in --self FILE and --other FILE (Profil > Person aus\n"
    "                     Tabelle \xc3\xb6"
    "ffnen)\n"
    "  --rater N          with --raters: the Nth of the person's raters in --other\n"
    "                     (in the order of the table) as the external assessment;\n"
    "                     without it the window lists them to choose one\n"
    "  --report OUT       no window: write the printed profile of each person of\n"
    "                     INPUT as PDF (Profil > Profil als PDF speichern): for one\n"
    "                     profile file to the file OUT, else into the folder OUT,\n"
    "                     named after each profile file or each id (<id>.pdf)\n"
    "  --replace          with --report or --change-report: write into a folder\n"
    "                     OUT that holds PDF files already, and name those this\n"
    "                     run did not write\n"
    "  --group-report OUT.pdf\n"
    "                     no window: write the group report of INPUT to OUT.pdf:\n"
    "                     its mean profile, bands, self against others, r and\n"
    "                     agreement, and how reliable the scales are in it\n"
    "  --change-report OUT EARLIER LATER\n"
    "                     no window: compare two result tables of tiral-score by\n"
    "                     their source and write the change of each person as PDF\n"
    "                     into the folder OUT (<source>.pdf): both times' profiles\n"
    "                     with their intervals, the change of each scale and\n"
    "                     whether it is reliable, self against others at both\n"
    "                     times; --norms SET gives the reliabilities\n"
    "  --group-change-report OUT.pdf EARLIER LATER\n"
    "                     no window: the programme's change to OUT.pdf: per scale\n"
    "                     the mean change, its SD and d_z, the persons reliably\n"
    "                     higher, unchanged and lower, and the distribution of RCI\n"
    "  --title TEXT       the programme's title, on page 1 and atop every page of\n"
    "                     the reports\n"
    "  --organisation TEXT\n"
    "                     the organisation, beside the title\n"
    "  --left-out FILE    with --group-report: who was left out of it, and why, as a\n"
    "                     CSV table (id, table, line, reason); the report only counts\n"
    "                     them by reason\n"
    "\n"
    "INPUT is what tiral-score takes: profile files and folders, '-' (their paths\n"
    "on standard input), --table FILE, or --self FILE --other FILE.\n"
    "\n";

constexpr const char* kHelpEnd =
    "  --                 every argument after it is a profile, also one that starts\n"
    "                     with '-'\n"
    "  --help             show this help and exit\n"
    "  --version          show the version and exit\n"
    "  --list-options     print every option, one a line, and exit (for shell\n"
    "                     completion)\n";

std::string HelpText() {
  return std::string(kUsage) + kHelpStart + kInputOptionsHelp + kHelpEnd;
}

// Pairs an option with the StartFiles member it fills. The member pointer lets Parse store the
// value without a branch for each file option.
struct FileOption {
  const char* name;
  std::optional<std::string> StartFiles::*file;
};

constexpr std::array<FileOption, 3> kFileOptions{{
    {"--items", &StartFiles::items},
    {"--scales", &StartFiles::scales},
    {"--norms", &StartFiles::norms},
}};

// The window's other options, beside those that name the input. An option outside these lists
// is not taken, so --list-options prints every option the program takes.
constexpr std::array<std::string_view, 13> kWindowOptions{"--help",
                                                          "--version",
                                                          "--list-options",
                                                          "--report",
                                                          "--group-report",
                                                          "--change-report",
                                                          "--group-change-report",
                                                          "--person",
                                                          "--title",
                                                          "--organisation",
                                                          "--left-out",
                                                          "--replace",
                                                          "--rater"};

// The input options a report of change takes: the group of a norm set, the confidence level,
// the number symbols. It reads no answers.
constexpr std::array<std::string_view, 4> kChangeInputOptions{"--norm-group", "--confidence",
                                                              "--decimal-comma", "--decimal-point"};

// Says only whether the name is known here. The options that name the input are not included, so
// Parse must try those first.
bool IsWindowOption(std::string_view name) {
  return std::find(kWindowOptions.begin(), kWindowOptions.end(), name) != kWindowOptions.end() ||
         std::any_of(kFileOptions.begin(), kFileOptions.end(),
                     [name](const FileOption& option) { return name == option.name; });
}

// Gathers the names from the same lists that parsing uses and sorts them bytewise, so
// "--group-change-report" comes before "--group-report" wherever the lists hold them.
std::string OptionList() {
  std::vector<std::string> names(kWindowOptions.begin(), kWindowOptions.end());
  for (const FileOption& option : kFileOptions) {
    names.emplace_back(option.name);
  }
  for (const std::string_view name : InputOptionNames()) {
    names.emplace_back(name);
  }
  names.emplace_back(kEndOfOptions);
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string& name : names) {
    list += name + "\n";
  }
  return list;
}

// A set exitCode marks a result that ends the program at once; the other fields keep their
// defaults.
CommandLine Exit(int code, std::string output, std::string error) {
  CommandLine line;
  line.exitCode = code;
  line.standardOutput = std::move(output);
  line.standardError = std::move(error);
  return line;
}

// "--rater 3": a rater's number, from 1.
int RaterNumber(const std::string& value) {
  int number = 0;
  const char* const last = std::next(value.data(), static_cast<std::ptrdiff_t>(value.size()));
  const auto [end, error] = std::from_chars(value.data(), last, number);
  // The whole text must be a number. "3" passes; "3x" stops before the end, an empty text, " 3"
  // and "+3" do not parse, a number too large for int reports an error, and 0 is below the first
  // rater.
  if (error != std::errc() || end != last || number < 1) {
    throw UsageError("--rater takes the number of a rater (1 or more), not '" + value + "'");
  }
  return number;
}

// The input of the window: one profile file, or one person of a table; and the group of a norm
// set that the window's one norm table takes.
void TakeWindowInput(CommandLine& line, InputOptions& input,
                     const std::optional<std::string>& person, std::optional<int> rater) {
  if (input.normGroupColumn) {
    throw UsageError(
        "--norm-group-column goes with --report; the window takes one group of a norm set "
        "(--norm-group NAME, or chosen when the set is read)");
  }
  // Moved out rather than copied: the group is then held in files alone, and the tables stored
  // with a person below carry none.
  line.files.normGroup = std::exchange(input.normGroup, std::nullopt);
  line.files.confidence = input.confidence;
  if (!input.FromTables()) {
    if (person) {
      throw UsageError("--person ID names a person of --table FILE or of --self and --other");
    }
    if (input.idColumn) {
      throw UsageError("--id names a column of --table or of --self and --other");
    }
    CheckTableReading(input);
    // The reports take many profiles, the window one. Without any path, files.profile stays empty,
    // which is no mistake.
    if (input.profilePaths.size() > 1) {
      throw UsageError("only one profile file can be given, not also '" + input.profilePaths[1] +
                       "'");
    }
    if (!input.profilePaths.empty()) {
      line.files.profile = input.profilePaths.front();
    }
    return;
  }
  // From here on the input is a table or the two forms, which hold many persons, so one has to be
  // named.
  CheckInput(input);
  if (!person) {
    throw UsageError("a table opens the window with one person: give --person ID");
  }
  // Parse has already copied the symbols to line.numberSymbols, so the stored tables need not
  // carry a second setting.
  input.numberSymbols.reset();
  line.files.person = StartPerson{std::move(input), *person, rater};
}

// --change-report OUT EARLIER LATER, --group-change-report OUT.pdf EARLIER LATER.
void TakeChange(CommandLine& line, const Argument& argument, ArgumentList& list) {
  const std::string& name = argument.text;
  if (line.changeReportOut || line.groupChangeReportOut) {
    // The two sides are equal when the option already stored is the one named now: either both are
    // --change-report or both are the group form. Otherwise the two kinds are mixed, which has a
    // message of its own.
    throw UsageError(line.changeReportOut.has_value() == (name == "--change-report")
                         ? "option '" + name + "' is given twice"
                         : "--change-report and --group-change-report are run one at a time");
  }
  // Read outside the try block, so an error about the output keeps the message of ValueOf, while
  // one about the tables is replaced by the message below.
  std::string out = list.ValueOf(argument);
  try {
    // A copy of the option without an inline value. An output written into the option itself would
    // otherwise be found again when the two tables are read.
    const Argument next{.text = name, .inlineValue = std::nullopt, .operand = false};
    line.earlierTable = list.ValueOf(next);
    line.laterTable = list.ValueOf(next);
  } catch (const UsageError&) {
    throw UsageError(name + " takes the output and two tables: OUT EARLIER LATER");
  }
  (name == "--change-report" ? line.changeReportOut : line.groupChangeReportOut) = std::move(out);
}

// A report of change compares two result tables: it reads no answers and needs a norm set.
void CheckChange(const CommandLine& line, const InputOptions& input,
                 const std::vector<std::string>& inputArguments,
                 const std::optional<std::string>& person) {
  // Relies on the caller having seen one of the two outputs set; if it is not --change-report, it
  // is taken to be the group form.
  const std::string option = line.changeReportOut ? "--change-report" : "--group-change-report";
  if (!line.files.norms) {
    throw UsageError(option +
                     " needs --norms SET, a norm set with the reliabilities that judge a change");
  }
  // The first pair that was given is the one reported, in this order. --replace is refused only
  // for the group form, which writes a single file; --change-report writes into a folder, where
  // replacing has a meaning.
  for (const auto& [given, other] :
       {std::pair{line.reportOut.has_value(), "--report"},
        std::pair{line.groupReportOut.has_value(), "--group-report"},
        std::pair{person.has_value(), "--person"},
        std::pair{line.files.items.has_value(), "--items"},
        std::pair{line.leftOutOut.has_value(), "--left-out"},
        std::pair{line.replace && !line.changeReportOut, "--replace"}}) {
    if (given) {
      throw UsageError(std::string(other) + " does not go with " + option +
                       ", which compares two result tables");
    }
  }
  for (const std::string& given : inputArguments) {
    // The input arguments were collected with their names in Parse, because InputOptions alone is
    // not asked which of them were given.
    if (std::find(kChangeInputOptions.begin(), kChangeInputOptions.end(), given) ==
        kChangeInputOptions.end()) {
      // A lone "-" is an operand, not an option, so it is named as a PROFILE like any path.
      std::string message =
          given.starts_with('-') && given.size() > 1 ? given : "a PROFILE ('" + given + "')";
      message += " does not go with " + option + ", which compares two result tables";
      throw UsageError(message);
    }
  }
  if (input.normGroupColumn) {
    throw UsageError("--norm-group-column does not go with " + option +
                     ": each person's group is the later table's norm_group, or --norm-group NAME");
  }
}

// Reads all arguments first and checks their combinations afterwards, so the order in which
// options are given does not matter to those checks. The three options that print something are
// the exception: they return from within the loop.
CommandLine Parse(const std::vector<std::string>& arguments) {
  CommandLine line;
  InputOptions input;
  std::optional<std::string> person;
  std::optional<std::string> rater;
  std::vector<std::string> inputArguments;
  ArgumentList list(arguments);
  Argument argument;
  while (list.Next(argument)) {
    // Takes options of the input and operands alike, with their values, so what gets past this
    // must be an option of the window.
    if (TakeInputArgument(argument, list, input)) {
      inputArguments.push_back(argument.text);
      continue;
    }
    const std::string& name = argument.text;
    if (!IsWindowOption(name)) {
      throw UsageError("unknown option '" + name + "'");
    }
    // Ends the parse here: later arguments are not looked at, but a mistake in an earlier one has
    // already been thrown.
    if (name == "--help") {
      return Exit(kExitDone, HelpText(), {});
    }
    if (name == "--version") {
      return Exit(kExitDone, std::string("tiral ") + TIRAL_VERSION + "\n", {});
    }
    if (name == "--list-options") {
      return Exit(kExitDone, OptionList(), {});
    }
    if (name == "--replace") {
      ArgumentList::NoValue(argument);
      line.replace = true;
      continue;
    }
    // Handled apart from the options below because it takes three values instead of one.
    if (name == "--change-report" || name == "--group-change-report") {
      TakeChange(line, argument, list);
      continue;
    }
    // Points to where the value goes, so that reading and storing it is written once, after the
    // choice. The person and the rater go to local variables, as they are judged only when all
    // options are known.
    std::optional<std::string>* target = nullptr;
    if (name == "--report") {
      target = &line.reportOut;
    } else if (name == "--group-report") {
      target = &line.groupReportOut;
    } else if (name == "--person") {
      target = &person;
    } else if (name == "--rater") {
      target = &rater;
    } else if (name == "--title") {
      target = &line.heading.title;
    } else if (name == "--organisation") {
      target = &line.heading.organisation;
    } else if (name == "--left-out") {
      target = &line.leftOutOut;
    }
    for (const FileOption& candidate : kFileOptions) {
      if (name == candidate.name) {
        target = &(line.files.*candidate.file);
      }
    }
    if (target == nullptr) {
      throw UsageError("unknown option '" + name + "'");
    }
    SetOnce(*target, argument, list.ValueOf(argument));
  }
  // Must come before the branches below, which move input away or, for a person, clear its
  // symbols.
  line.numberSymbols = input.numberSymbols;
  // Converted before the combination is checked, so "--rater x" is reported as a bad number even
  // where --rater does not belong.
  const std::optional<int> raterNumber =
      rater ? std::optional<int>(RaterNumber(*rater)) : std::nullopt;
  if (rater && (!input.raters || !person || line.groupReportOut || line.reportOut)) {
    throw UsageError("--rater N opens the Nth rater of the person: give --raters and --person ID");
  }
  // Applies to all kinds of run, so it stands before they branch.
  if ((input.normGroup || input.normGroupColumn) && !line.files.norms) {
    throw UsageError(std::string(input.normGroup ? "--norm-group" : "--norm-group-column") +
                     " picks a group of a norm set: give --norms FILE");
  }
  // Returns before the checks on the heading and on --replace, so --title and --organisation are
  // accepted with both reports of change, and --replace with --change-report.
  if (line.changeReportOut || line.groupChangeReportOut) {
    CheckChange(line, input, inputArguments, person);
    line.reportInput = std::move(input);
    return line;
  }
  if (!line.groupReportOut && !line.reportOut) {
    // The pairs hold pointers to the optional values, so the test is whether the option was given;
    // an empty title counts as given.
    for (const auto& [given, option] : {std::pair{&line.heading.title, "--title"},
                                        std::pair{&line.heading.organisation, "--organisation"}}) {
      if (*given) {
        throw UsageError(std::string(option) + " goes with --report or --group-report");
      }
    }
  }
  if (line.leftOutOut && !line.groupReportOut) {
    throw UsageError("--left-out goes with --group-report");
  }
  if (line.replace && !line.reportOut) {
    throw UsageError("--replace goes with --report OUT, a folder of reports");
  }
  // Checked before --report, so that giving both is reported as a conflict instead of one being
  // ignored.
  if (line.groupReportOut) {
    if (line.reportOut || person) {
      throw UsageError(std::string(line.reportOut ? "--report" : "--person") +
                       " does not go with --group-report");
    }
    if (input.normGroupColumn) {
      throw UsageError(
          "--norm-group-column does not go with --group-report, which places the group's means "
          "by one norm table: give --norm-group NAME");
    }
    CheckInput(input);
    line.reportInput = std::move(input);
    return line;
  }
  // A norm group column is allowed here, unlike in the other kinds of run: each person's profile
  // is printed on its own.
  if (line.reportOut) {
    if (person) {
      throw UsageError("--person opens the window; --report prints every person of the input");
    }
    CheckInput(input);
    line.reportInput = std::move(input);
    return line;
  }
  // No report was asked for, so the input belongs to the window.
  TakeWindowInput(line, input, person, raterNumber);
  return line;
}

}  // namespace

// Only a UsageError is turned into an exit; any other exception passes on to the caller.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  try {
    return Parse(arguments);
  } catch (const UsageError& error) {
    // Standard output stays empty: the message and the usage lines go to standard error, the
    // message first.
    return Exit(kExitUnusable, {}, "tiral: " + std::string(error.what()) + "\n" + kUsage);
  }
}
