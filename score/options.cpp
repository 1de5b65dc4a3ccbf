/*
 * Turns the command line into ScoreOptions, or throws UsageError with a text that names the
 * offending option. ParseOptions goes through the arguments once, offering each to the input
 * options first and then to the program's own, and hands the result to Check. Check works on the
 * finished options, so the order in which they were typed does not matter, and it splits early: a
 * comparison of two tables has its own rules, while other runs are checked by what they write.
 * ComparesTables and MakesOnlyNorms settle the kind of run from the paths given.
 */
#include "score/options.h"

#include "tables/sav_file_name.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// tiral-score's own options, beside those that name the input. An option outside both lists is
// not taken, so --list-options prints every option the program takes.
constexpr std::array<std::string_view, 18> kScoreOptions{"--help",
                                                         "-h",
                                                         "--version",
                                                         "--list-options",
                                                         "--norms",
                                                         "--scales",
                                                         "--make-norms",
                                                         "--make-norm-set",
                                                         "--norm-description",
                                                         "--summary",
                                                         "--item-analysis",
                                                         "--perspectives",
                                                         "-o",
                                                         "--output",
                                                         "--delimiter",
                                                         "--bom",
                                                         "--change",
                                                         "--change-summary"};

// Takes a real tab character as well as the word, since a tab is awkward to type in a shell.
char DelimiterOf(const std::string& text) {
  if (text == "," || text == ";") {
    return text[0];
  }
  if (text == "\t" || text == "tab") {
    return '\t';
  }
  throw UsageError("--delimiter takes ',', ';' or 'tab', not '" + text + "'");
}

// What --norm-group and --norm-group-column need of the norms made or read.
void CheckNormGroupOptions(const ScoreOptions& options) {
  if (options.normDescription && options.makeNormSetPath.empty()) {
    throw UsageError("--norm-description goes with --make-norm-set");
  }
  // With both --make-norm-set and --norms the run also scores, so MakesOnlyNorms is false and
  // --norm-group is allowed: it picks from the set that is read, not from the one being made.
  if (options.input.normGroup && MakesOnlyNorms(options)) {
    throw UsageError(
        "--norm-group picks the group of the norm set of --norms that everyone is scored "
        "against; the groups of a norm set made come from --norm-group-column");
  }
  // Allowed in two cases: a set is being made, whose groups the column gives, or --norms is there
  // to score against. With --make-norms alone neither holds.
  if (options.input.normGroupColumn && MakesOnlyNorms(options) && options.makeNormSetPath.empty()) {
    throw UsageError(
        "--norm-group-column goes with --make-norm-set, or with a norm set of --norms; a norm "
        "file of --make-norms has no groups");
  }
}

// A comparison reads two result tables and the norm set that judges the change; it scores no
// input and makes no norms.
void CheckChange(const ScoreOptions& options) {
  if (options.normsPath.empty()) {
    throw UsageError(
        "--change needs --norms SET, a norm set with the reliabilities that judge a change");
  }
  // Each pair holds whether an option was given and the name to blame; the first one given, in
  // this order, is the one reported.
  for (const auto& [given, option] :
       {std::pair{!options.makeNormsPath.empty(), "--make-norms"},
        std::pair{!options.makeNormSetPath.empty(), "--make-norm-set"},
        std::pair{options.normDescription.has_value(), "--norm-description"},
        std::pair{!options.summaryPath.empty(), "--summary"},
        std::pair{!options.itemAnalysisPath.empty(), "--item-analysis"},
        std::pair{!options.perspectivesPath.empty(), "--perspectives"}}) {
    if (given) {
      throw UsageError(std::string(option) +
                       " does not go with --change, which compares two result tables");
    }
  }
  // inputArguments holds the text of everything the input options took, profiles included. Of
  // these, a comparison lets through just the norm group to judge by and the confidence of the
  // reliable change.
  for (const std::string& given : options.inputArguments) {
    if (given != "--norm-group" && given != "--confidence") {
      // Something longer than "-" that starts with a dash is named as it stands, such as
      // "--table"; "a.txt" or a lone "-" is reported as a PROFILE.
      throw UsageError(
          (given.starts_with('-') && given.size() > 1 ? given : "a PROFILE ('" + given + "')") +
          " does not go with --change, which compares two result tables");
    }
  }
  // One CSV file is enough: -o out.sav with --change-summary sum.csv may have --bom, -o out.sav
  // alone may not.
  const bool csvFile = std::ranges::any_of(
      std::array{&options.outputPath, &options.changeSummaryPath},
      [](const std::string* path) { return !path->empty() && !NamesSavFile(*path); });
  if (options.byteOrderMark && !csvFile) {
    throw UsageError(
        "--bom marks the CSV files of -o and --change-summary, and none is named; standard "
        "output and SPSS data files never get a byte-order mark");
  }
}

// The comparison comes first and returns, because the rules after it would demand an input that a
// comparison does not have. For the other runs the outputs are checked before the input, so of
// several mistakes the one about the outputs is reported.
void Check(const ScoreOptions& options) {
  if (ComparesTables(options)) {
    CheckChange(options);
    return;
  }
  if (!options.changeSummaryPath.empty()) {
    throw UsageError("--change-summary FILE goes with --change EARLIER LATER");
  }
  // Three cases, the first that fits decides. --make-norms refuses the options of the table even
  // if --norms is given too. --make-norm-set refuses them only without --norms, as with it a table
  // is scored as well. A run that makes no norms must have --norms; --make-norm-set together with
  // --norms passes through all three.
  if (!options.makeNormsPath.empty()) {
    for (const auto& [given, option] :
         {std::pair{!options.outputPath.empty(), "-o"},
          std::pair{!options.summaryPath.empty(), "--summary"},
          std::pair{!options.perspectivesPath.empty(), "--perspectives"},
          std::pair{!options.itemAnalysisPath.empty(), "--item-analysis"},
          std::pair{options.delimiterGiven, "--delimiter"},
          std::pair{options.byteOrderMark, "--bom"}}) {
      if (given) {
        throw UsageError(std::string(option) +
                         " does not go with --make-norms, which writes only the norm file");
      }
    }
  } else if (!options.makeNormSetPath.empty() && options.normsPath.empty()) {
    for (const auto& [given, option] :
         {std::pair{!options.outputPath.empty(), "-o"},
          std::pair{!options.summaryPath.empty(), "--summary"},
          std::pair{!options.perspectivesPath.empty(), "--perspectives"},
          std::pair{!options.itemAnalysisPath.empty(), "--item-analysis"},
          std::pair{options.delimiterGiven, "--delimiter"},
          std::pair{options.byteOrderMark, "--bom"}}) {
      if (given) {
        throw UsageError(
            std::string(option) +
            " needs --norms FILE: without it --make-norm-set writes only the norm set");
      }
    }
  } else if (options.normsPath.empty()) {
    throw UsageError("--norms FILE is required");
  }
  CheckInput(options.input);
  CheckNormGroupOptions(options);
  if (!options.perspectivesPath.empty() && !options.input.perspectiveColumn) {
    throw UsageError("--perspectives FILE needs --raters and --perspective NAME");
  }
  // A mark on standard output would end up in the middle of what a pipe or a script reads.
  const bool csvFile = std::ranges::any_of(
      std::array{&options.outputPath, &options.summaryPath, &options.itemAnalysisPath,
                 &options.perspectivesPath},
      [](const std::string* path) { return !path->empty() && !NamesSavFile(*path); });
  if (options.byteOrderMark && !MakesOnlyNorms(options) && !csvFile) {
    throw UsageError(
        "--bom marks the CSV files of -o, --summary, --item-analysis and --perspectives, and "
        "none is named; standard output and SPSS data files never get a byte-order mark");
  }
}

}  // namespace

// Told by the earlier path alone: ParseOptions reads the later one right after it or throws, so
// the two come together.
bool ComparesTables(const ScoreOptions& options) {
  return !options.changeEarlierPath.empty();
}

// True when no table is scored. --make-norms settles it by itself; --make-norm-set does so only
// without --norms, since with both the set is made beside the table. Check and
// CheckNormGroupOptions rely on this difference.
bool MakesOnlyNorms(const ScoreOptions& options) {
  return !options.makeNormsPath.empty() ||
         (!options.makeNormSetPath.empty() && options.normsPath.empty());
}

// Throws UsageError at the first argument that cannot be taken; rules between options wait for
// Check at the end. Help, version and the list of options return at once, so they work without
// --norms or an input.
ScoreOptions ParseOptions(const std::vector<std::string>& arguments) {
  ScoreOptions options;
  ArgumentList list(arguments);
  Argument argument;
  while (list.Next(argument)) {
    // The text is kept beside the parsed input because CheckChange has to name the argument that
    // does not fit, which options.input alone would not tell.
    if (TakeInputArgument(argument, list, options.input)) {
      options.inputArguments.push_back(argument.text);
      continue;
    }
    const std::string& option = argument.text;
    if (std::find(kScoreOptions.begin(), kScoreOptions.end(), option) == kScoreOptions.end()) {
      throw UsageError("unknown option '" + option + "'");
    }
    // Returns before the rest is read, so a mistake after --help goes unreported, while one before
    // it has already thrown.
    if (option == "--help" || option == "-h") {
      options.help = true;
      return options;
    }
    if (option == "--version") {
      options.version = true;
      return options;
    }
    if (option == "--list-options") {
      options.listOptions = true;
      return options;
    }
    if (option == "--norms") {
      SetOnce(options.normsPath, argument, list.ValueOf(argument));
    } else if (option == "--scales") {
      SetOnce(options.scalesPath, argument, list.ValueOf(argument));
    } else if (option == "--make-norms") {
      SetOnce(options.makeNormsPath, argument, list.ValueOf(argument));
    } else if (option == "--make-norm-set") {
      SetOnce(options.makeNormSetPath, argument, list.ValueOf(argument));
    } else if (option == "--norm-description") {
      SetOnce(options.normDescription, argument, list.ValueOf(argument));
    } else if (option == "--summary") {
      SetOnce(options.summaryPath, argument, list.ValueOf(argument));
    } else if (option == "--item-analysis") {
      SetOnce(options.itemAnalysisPath, argument, list.ValueOf(argument));
    } else if (option == "--perspectives") {
      SetOnce(options.perspectivesPath, argument, list.ValueOf(argument));
    } else if (option == "-o" || option == "--output") {
      SetOnce(options.outputPath, argument, list.ValueOf(argument));
    } else if (option == "--change") {
      // Handled by hand because the option takes two values. A second --change is refused before
      // its values are read.
      if (!options.changeEarlierPath.empty()) {
        throw UsageError("option '" + option + "' is given twice");
      }
      options.changeEarlierPath = list.ValueOf(argument);
      try {
        // A value written into the argument itself was used up as EARLIER. This stand-alone
        // Argument has no inline value, so LATER has to come from the rest of the list. When
        // nothing can be had there, the general complaint about a missing value is replaced by one
        // that says two tables are needed.
        options.changeLaterPath =
            list.ValueOf(Argument{.text = option, .inlineValue = std::nullopt, .operand = false});
      } catch (const UsageError&) {
        throw UsageError("--change takes two tables, EARLIER and LATER");
      }
    } else if (option == "--change-summary") {
      SetOnce(options.changeSummaryPath, argument, list.ValueOf(argument));
    } else if (option == "--bom") {
      // Takes no value. Giving it twice does no harm, as it sets the same flag again.
      ArgumentList::NoValue(argument);
      options.byteOrderMark = true;
    } else if (option == "--delimiter") {
      // The delimiter has a default, so its value cannot show whether it was given; the flag does.
      // Check needs it too: --make-norms refuses even "--delimiter ,", which changes nothing.
      if (options.delimiterGiven) {
        throw UsageError("option '" + option + "' is given twice");
      }
      options.delimiter = DelimiterOf(list.ValueOf(argument));
      options.delimiterGiven = true;
    } else {
      // Reached by a name that stands in kScoreOptions but has no branch above. A new option needs
      // both: without the entry it is refused before the branches, without the branch it is
      // refused here.
      throw UsageError("unknown option '" + option + "'");
    }
  }
  // Runs once every argument is read, so that --change-summary may stand before --change, or --bom
  // before -o.
  Check(options);
  return options;
}

// Joins the program's own options, those of the input and the end-of-options mark. The sort goes
// by character codes, not by alphabet: "--" comes before "--bom", and "-h" after both, since '-'
// is smaller than 'h'.
std::vector<std::string> OptionNames() {
  std::vector<std::string> names(kScoreOptions.begin(), kScoreOptions.end());
  for (const std::string_view name : InputOptionNames()) {
    names.emplace_back(name);
  }
  names.emplace_back(kEndOfOptions);
  std::sort(names.begin(), names.end());
  return names;
}

// The help is two raw literals with the shared help of the input options between them. Line breaks
// and blanks are printed as they stand, so the columns are aligned by hand here. A closing
// parenthesis directly followed by a double quote would end the literal, so the text must not
// contain that pair. The first literal is made a std::string so that + joins texts; two bare
// literals cannot be added. Options, defaults and exit statuses are repeated here in words and
// have to be changed along with the code.
std::string HelpText() {
  return std::string(R"(Usage: tiral-score --norms FILE [OPTION]... PROFILE...
       tiral-score --norms FILE [OPTION]... -          (paths on standard input)
       tiral-score --norms FILE [OPTION]... --table FILE
       tiral-score --norms FILE [OPTION]... --self FILE --other FILE
       tiral-score --make-norms FILE [OPTION]... INPUT (any input above)
       tiral-score --make-norm-set FILE [OPTION]... INPUT
       tiral-score --change EARLIER LATER --norms SET [OPTION]...
Scores TIRAL profiles into one CSV table, one row per profile, with the same
computation and the same number texts as the TIRAL window.

A PROFILE is a profile file (72 answer values) or a folder, which stands for
every regular file directly in it, in name order. '-' reads the paths from
standard input, one per line.

  --norms FILE       the norm file (required unless --make-norms or
                     --make-norm-set), read like the window reads it, or a
                     norm set (a CSV file of norms, told by its first line)
)") + kInputOptionsHelp +
         R"(  -o, --output FILE  write the table to FILE (replaced only when the run is
                     complete) instead of standard output; a FILE ending in
                     .sav is written as an SPSS data file (so are the files of
                     --summary, --item-analysis and --perspectives)
  --scales FILE      the scale names file (one name a line), for the variable
                     labels of an SPSS data file
  --summary FILE     also write a summary of the group to FILE: n, mean, sd,
                     median, min, max and the band counts of every scale sum,
                     of r and of agreement_percent
  --item-analysis FILE
                     also write the reliability of every scale in the group to
                     FILE: per assessment and scale Cronbach's alpha and the
                     mean inter-item r, per item its mean, sd, corrected
                     item-total r and alpha if deleted
  --perspectives FILE
                     with --raters and --perspective, also write the figures
                     of every shown perspective of every person to FILE
  --make-norms FILE  write no table but a norm file made from the group: the
                     mean and sample standard deviation of every scale sum,
                     with the decimal symbol of --decimal-comma/--decimal-point
                     or of the regional settings
  --make-norm-set FILE
                     also write a norm set made from the group (with --norms,
                     beside the table; else instead of it): per group of
                     --norm-group-column, assessment and scale n, mean, sd,
                     Cronbach's alpha and the distribution of the sums
  --norm-description TEXT
                     what the norm set describes (the population), atop it
  --change EARLIER LATER
                     score nothing but compare two result tables of
                     tiral-score (CSV or .sav), joined by their source, against
                     the norm set of --norms: per assessment and scale the
                     sums earlier and later, the change, the reliable change
                     index (RCI) and whether it is reliable at --confidence
  --change-summary FILE
                     with --change, also write per assessment and scale n,
                     the mean and sd of the change, d_z and the persons
                     reliably higher, unchanged and reliably lower
  --delimiter C      ',' (default), ';' or 'tab'; with ';' the decimals of r
                     are written with a comma
  --bom              start the CSV files of -o, --summary, --item-analysis and
                     --perspectives with a UTF-8 byte-order mark, which some
                     spreadsheet programs need to show umlauts (not standard
                     output, not .sav files)
  --                 every argument after it is a profile, also one that starts
                     with '-'
  -h, --help         show this help and exit
  --version          show the version and exit
  --list-options     print every option, one a line, and exit (for shell
                     completion)

An answer in a table is 1..4 or the window's caption of it ("Trifft voll zu",
"Trifft zu", "Trifft teilweise zu", "Trifft nicht zu"). An id is taken without
the blanks around it; an id named twice in a table, or an empty one, gets an
error row. No output may be the same file as an input or another output.

Columns: source, se_sum_1..6, se_band_1..6, fe_sum_1..6, fe_band_1..6, r, r_text,
agreement_percent, items_differing, error. With --raters: source, n_raters,
se_sum_1..6, se_band_1..6, fe_sum_1..6 (the raters' mean), fe_band_1..6,
fe_min_1..6, fe_max_1..6, r, r_text, agreement_percent, items_with_gap,
withheld, error. Scored against a norm set with groups, a last column
norm_group says each person's group.

Exit status: 0 every row scored; 1 some rows have an error (--make-norms,
--make-norm-set: some profiles left out); 2 a usage error, or the norm file, a
table or the output could not be used (no output written; --make-norms,
--make-norm-set: fewer than two profiles).
See tiral-score(1).
)";
}
