#include "score/options.h"

#include <string_view>
#include <utility>

namespace {

constexpr LocaleSymbols kDecimalComma{',', '.'};
constexpr LocaleSymbols kDecimalPoint{'.', ','};

char DelimiterOf(const std::string& text) {
  if (text == "," || text == ";") {
    return text[0];
  }
  if (text == "\t" || text == "tab") {
    return '\t';
  }
  throw UsageError("--delimiter takes ',', ';' or 'tab', not '" + text + "'");
}

// Walks the arguments; an option's value is the next argument or follows '='.
class ArgumentList {
 public:
  explicit ArgumentList(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  bool Done() const { return next_ >= arguments_.size(); }
  std::string Take() { return arguments_[next_++]; }

  std::string ValueOf(const std::string& option, const std::optional<std::string>& inline_) {
    std::string value;
    if (inline_) {
      value = *inline_;
    } else if (!Done()) {
      value = Take();
    }
    if (value.empty()) {
      throw UsageError("option '" + option + "' needs a value");
    }
    return value;
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t next_ = 0;
};

void SetNumberSymbols(ScoreOptions& options, LocaleSymbols symbols) {
  if (options.numberSymbols && *options.numberSymbols != symbols) {
    throw UsageError("--decimal-comma and --decimal-point exclude each other");
  }
  options.numberSymbols = symbols;
}

// Exactly one kind of input: profile files, one table, or the two tables of the two forms.
void CheckInput(const ScoreOptions& options) {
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
  if (options.tablePath.empty() && options.profilePaths.empty() && !forms) {
    throw UsageError(
        "no profile files given (a file, a folder, '-', --table FILE or --self FILE --other "
        "FILE)");
  }
  if (options.idColumn && options.tablePath.empty() && !forms) {
    throw UsageError("--id names a column of --table or of --self and --other");
  }
  int fromStandardInput = 0;
  for (const std::string& path : options.profilePaths) {
    fromStandardInput += path == "-" ? 1 : 0;
  }
  if (fromStandardInput > 1) {
    throw UsageError("'-' (the list on standard input) may be given once");
  }
}

void Check(const ScoreOptions& options) {
  if (!options.makeNormsPath.empty()) {
    for (const auto& [given, option] : {std::pair{!options.outputPath.empty(), "-o"},
                                        std::pair{!options.summaryPath.empty(), "--summary"},
                                        std::pair{options.delimiterGiven, "--delimiter"}}) {
      if (given) {
        throw UsageError(std::string(option) +
                         " does not go with --make-norms, which writes only the norm file");
      }
    }
  } else if (options.normsPath.empty()) {
    throw UsageError("--norms FILE is required");
  }
  CheckInput(options);
  if (!options.summaryPath.empty() && options.summaryPath == options.outputPath) {
    throw UsageError("--summary and -o name the same file");
  }
}

}  // namespace

ScoreOptions ParseOptions(const std::vector<std::string>& arguments) {
  ScoreOptions options;
  ArgumentList list(arguments);
  bool optionsEnded = false;
  while (!list.Done()) {
    const std::string argument = list.Take();
    if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
      options.profilePaths.push_back(argument);
      continue;
    }
    std::string option = argument;
    std::optional<std::string> inlineValue;
    if (const auto equals = argument.find('=');
        argument.starts_with("--") && equals != std::string::npos) {
      option = argument.substr(0, equals);
      inlineValue = argument.substr(equals + 1);
    }
    if (option == "--") {
      optionsEnded = true;
    } else if (option == "--help" || option == "-h") {
      options.help = true;
      return options;
    } else if (option == "--version") {
      options.version = true;
      return options;
    } else if (option == "--norms") {
      options.normsPath = list.ValueOf(option, inlineValue);
    } else if (option == "--table") {
      options.tablePath = list.ValueOf(option, inlineValue);
    } else if (option == "--self") {
      options.selfPath = list.ValueOf(option, inlineValue);
    } else if (option == "--other") {
      options.otherPath = list.ValueOf(option, inlineValue);
    } else if (option == "--id") {
      options.idColumn = list.ValueOf(option, inlineValue);
    } else if (option == "--make-norms") {
      options.makeNormsPath = list.ValueOf(option, inlineValue);
    } else if (option == "--summary") {
      options.summaryPath = list.ValueOf(option, inlineValue);
    } else if (option == "-o" || option == "--output") {
      options.outputPath = list.ValueOf(option, inlineValue);
    } else if (option == "--delimiter") {
      options.delimiter = DelimiterOf(list.ValueOf(option, inlineValue));
      options.delimiterGiven = true;
    } else if (option == "--decimal-comma") {
      SetNumberSymbols(options, kDecimalComma);
    } else if (option == "--decimal-point") {
      SetNumberSymbols(options, kDecimalPoint);
    } else {
      throw UsageError("unknown option '" + argument + "'");
    }
    if (inlineValue && (option == "--" || option.starts_with("--decimal-"))) {
      throw UsageError("option '" + option + "' takes no value");
    }
  }
  Check(options);
  return options;
}

std::string HelpText() {
  return R"(Usage: tiral-score --norms FILE [OPTION]... PROFILE...
       tiral-score --norms FILE [OPTION]... -          (paths on standard input)
       tiral-score --norms FILE [OPTION]... --table FILE
       tiral-score --norms FILE [OPTION]... --self FILE --other FILE
       tiral-score --make-norms FILE [OPTION]... INPUT (any input above)
Scores TIRAL profiles into one CSV table, one row per profile, with the same
computation and the same number texts as the TIRAL window.

A PROFILE is a profile file (72 answer values) or a folder, which stands for
every regular file directly in it, in name order. '-' reads the paths from
standard input, one per line.

  --norms FILE       the norm file (required unless --make-norms), read like
                     the window reads it
  --table FILE       read respondents from a CSV table instead: a header row,
                     then an id column and 72 answer columns, found by their
                     names (SE1..SE36, FE1..FE36; also se_01, FE.36, SE 7)
                     wherever they stand, other columns ignored; without such
                     names the id and SE items 1-36, then FE items 1-36 in this
                     order; comma, semicolon or tab, recognised from the header
  --self FILE        the self-assessments and the external assessments as two
  --other FILE       tables, joined on the id: each an id column and 36 answers,
                     named 1..36, item1..item36 or SE1../FE1.., or in order
  --id NAME          the id column of the tables (default: the first column)
  -o, --output FILE  write the table to FILE (replaced only when the run is
                     complete) instead of standard output
  --summary FILE     also write a summary of the group to FILE: n, mean, sd,
                     median, min, max and the band counts of every scale sum,
                     of r and of agreement_percent
  --make-norms FILE  write no table but a norm file made from the group: the
                     mean and sample standard deviation of every scale sum
  --delimiter C      ',' (default), ';' or 'tab'; with ';' the decimals of r
                     are written with a comma
  --decimal-comma    read (or make) the norm file with a decimal comma,
  --decimal-point    or with a decimal point, whatever the regional settings say
  -h, --help         show this help and exit
  --version          show the version and exit

An answer in a table is 1..4 or the window's caption of it ("Trifft voll zu",
"Trifft zu", "Trifft teilweise zu", "Trifft nicht zu").

Columns: source, se_sum_1..6, se_band_1..6, fe_sum_1..6, fe_band_1..6, r, r_text,
agreement_percent, items_differing, error.

Exit status: 0 every row scored; 1 some rows have an error (--make-norms: some
profiles left out); 2 a usage error, or the norm file, a table or the output
could not be used (no output written; --make-norms: fewer than two profiles).
See tiral-score(1).
)";
}
