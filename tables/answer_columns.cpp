/*
 * Finds the id column and the column of each answer, by the names in the header row or else by
 * position. ColumnPatternsOf turns the user's options into patterns; FindAnswerColumns takes them,
 * checks that each fits some column, and goes by name as soon as one header is an answer name.
 * Without such a name the number of columns must match exactly. A header that contradicts the
 * options or names answers incompletely raises TiralError, while an empty result means that
 * neither names nor position fit.
 */
#include "tables/answer_columns.h"

#include <algorithm>
#include <array>
#include <utility>

#include "files/ascii_case.h"
#include "model/captions.h"
#include "model/tiral_error.h"
#include "tables/blanks.h"
#include "tables/item_number.h"

namespace {

constexpr std::array<Assessment, 2> kBoth{Assessment::SE, Assessment::FE};
// A run of at least this many consecutive missing items is written as a range.
constexpr std::size_t kShortestRange = 3;
// Doubled names are given with their columns while there are this few.
constexpr std::size_t kMostDoubledWithColumns = 3;

bool IsSeparator(char byte) {
  return byte == '_' || byte == '.' || byte == '-' || byte == ' ';
}

std::optional<int> ItemAfterPrefix(std::string_view name, std::string_view lowerPrefix) {
  // A name shorter than the prefix has to fail this comparison, because the substr below throws
  // when it starts past the end.
  if (!EqualIgnoringAsciiCase(name.substr(0, lowerPrefix.size()), lowerPrefix)) {
    return std::nullopt;
  }
  std::string_view number = name.substr(lowerPrefix.size());
  // One separator at most is skipped, and only after a real prefix: "SE_7" leaves "7", but "SE__7"
  // leaves "_7", and with the empty prefix "-7" stays whole.
  if (!lowerPrefix.empty() && !number.empty() && IsSeparator(number.front())) {
    number.remove_prefix(1);
  }
  return ItemNumberOf(number);
}

std::string_view PrefixOf(Assessment assessment) {
  return assessment == Assessment::SE ? "se" : "fe";
}

const std::optional<ColumnPattern>& PatternOf(const ColumnPatterns& patterns,
                                              Assessment assessment) {
  return assessment == Assessment::SE ? patterns.se : patterns.fe;
}

// The option that gives the assessment's pattern in a table of the form.
std::string_view PatternOption(TableForm form, Assessment assessment) {
  // The option named here has to be the one ColumnPatternsOf reads for the form, since error
  // messages quote it.
  if (form != TableForm::BothAssessments) {
    return "--columns";
  }
  return assessment == Assessment::SE ? "--se-columns" : "--fe-columns";
}

std::string PatternText(const ColumnPattern& pattern) {
  // Rebuilds the placeholder from the stored width: 0 gives the plain form, 2 the two-digit one,
  // and any other width is written as three digits.
  const std::string_view placeholder = pattern.digits == 0   ? "{n}"
                                       : pattern.digits == 2 ? "{n:02}"
                                                             : "{n:03}";
  return pattern.before + std::string(placeholder) + pattern.after;
}

std::string CanonicalName(AnswerName answer) {
  return std::string(AssessmentAbbreviation(answer.assessment)) + std::to_string(answer.item);
}

// The name as the user gave it: by the assessment's pattern, else as the built-in names go.
std::string SpelledName(AnswerName answer, const ColumnPatterns& patterns) {
  const std::optional<ColumnPattern>& pattern = PatternOf(patterns, answer.assessment);
  return pattern ? HeaderOf(*pattern, answer.item) : CanonicalName(answer);
}

// The assessments a table of the form holds, in column order.
std::vector<Assessment> AssessmentsOf(TableForm form) {
  switch (form) {
    case TableForm::SelfAssessments:
      return {Assessment::SE};
    case TableForm::ExternalAssessments:
      return {Assessment::FE};
    case TableForm::BothAssessments:
      break;
  }
  // SE comes before FE. The reading by position numbers the columns in this order, and
  // AnswerNameOf tries the patterns in it.
  return {kBoth.begin(), kBoth.end()};
}

// "SE3, SE10-SE36, FE1-FE36": runs of consecutive items of one assessment as ranges.
std::string NameList(const std::vector<AnswerName>& answers, const ColumnPatterns& patterns) {
  std::string text;
  // Expects the answers grouped by assessment with ascending items, as ByName collects them. Items
  // 1, 2, 4, 5 and 6 of SE give "SE1, SE2, SE4-SE6": the first run has two items, fewer than
  // kShortestRange, so its names are written singly.
  for (std::size_t start = 0; start < answers.size();) {
    std::size_t end = start + 1;
    while (end < answers.size() && answers[end].assessment == answers[start].assessment &&
           answers[end].item == answers[end - 1].item + 1) {
      ++end;
    }
    const auto append = [&text](const std::string& part) {
      text += (text.empty() ? "" : ", ") + part;
    };
    if (end - start >= kShortestRange) {
      append(SpelledName(answers[start], patterns) + "-" + SpelledName(answers[end - 1], patterns));
    } else {
      for (std::size_t at = start; at < end; ++at) {
        append(SpelledName(answers[at], patterns));
      }
    }
    start = end;
  }
  return text;
}

// Columns are counted from 0 inside and from 1 in messages, so 1, 4 and 6 become "2, 5 and 7".
std::string ColumnList(const std::vector<std::size_t>& columns) {
  std::string text;
  for (std::size_t at = 0; at < columns.size(); ++at) {
    text += (at == 0                    ? ""
             : at + 1 == columns.size() ? " and "
                                        : ", ") +
            std::to_string(columns[at] + 1);
  }
  return text;
}

std::optional<std::size_t> IdColumnOf(const std::vector<std::string_view>& header,
                                      const std::optional<std::string>& idName) {
  // Without a name the first column is the id, and an empty header has none.
  if (!idName) {
    return header.empty() ? std::nullopt : std::optional<std::size_t>(0);
  }
  std::optional<std::size_t> found;
  for (std::size_t column = 0; column < header.size(); ++column) {
    // Blanks are removed from the header's side only, and letter case counts. The loop runs on
    // after a match so that a second column of the same name is refused instead of ignored.
    if (WithoutBlanksAround(header[column]) == *idName) {
      if (found) {
        throw TiralError("two columns are named \"" + *idName + "\"");
      }
      found = column;
    }
  }
  return found;
}

AnswerColumns ByName(const std::vector<std::string_view>& header, TableForm form,
                     std::size_t idColumn, const ColumnPatterns& patterns) {
  AnswerColumns columns;
  columns.idColumn = idColumn;
  columns.columnCount = header.size();
  columns.byName = true;
  OneBasedArray<std::vector<std::size_t>, kItemCount> se;
  OneBasedArray<std::vector<std::size_t>, kItemCount> fe;
  for (std::size_t column = 0; column < header.size(); ++column) {
    // With --id the id column may itself look like an answer name; it must not count as that
    // answer too.
    if (column == idColumn) {
      continue;
    }
    if (const auto answer = AnswerNameOf(header[column], form, patterns)) {
      (answer->assessment == Assessment::SE ? se : fe)[answer->item].push_back(column);
    }
  }
  std::vector<AnswerName> missing;
  std::vector<std::pair<AnswerName, std::vector<std::size_t>>> doubled;
  // Both lists are filled in the order of assessment and item, which NameList needs to form its
  // ranges. Nothing is thrown until the loop is done, so one message covers every missing and
  // every doubled answer.
  for (const Assessment assessment : AssessmentsOf(form)) {
    for (int item = 1; item <= kItemCount; ++item) {
      const std::vector<std::size_t>& found = (assessment == Assessment::SE ? se : fe)[item];
      if (found.empty()) {
        missing.push_back({assessment, item});
      } else if (found.size() > 1) {
        doubled.emplace_back(AnswerName{assessment, item}, found);
      } else {
        (assessment == Assessment::SE ? columns.se : columns.fe)[item] = found.front();
      }
    }
  }
  if (missing.empty() && doubled.empty()) {
    return columns;
  }
  std::string message;
  if (!missing.empty()) {
    message += "answer columns missing from the header row: " + NameList(missing, patterns);
  }
  if (!doubled.empty()) {
    message += missing.empty() ? "" : "; ";
    message += "answer columns named more than once: ";
    // Up to three doubled names are listed with their columns; from four on only the names are
    // given, where NameList can shorten runs to ranges.
    if (doubled.size() <= kMostDoubledWithColumns) {
      for (std::size_t at = 0; at < doubled.size(); ++at) {
        message += (at == 0 ? "" : ", ") + SpelledName(doubled[at].first, patterns) + " (columns " +
                   ColumnList(doubled[at].second) + ")";
      }
    } else {
      std::vector<AnswerName> names;
      names.reserve(doubled.size());
      for (const auto& [name, found] : doubled) {
        names.push_back(name);
      }
      message += NameList(names, patterns);
    }
  }
  throw TiralError(message);
}

bool FitsSomeColumn(const std::vector<std::string_view>& header, const ColumnPattern& pattern) {
  return std::any_of(header.begin(), header.end(), [&pattern](std::string_view name) {
    return ItemOfHeader(pattern, name).has_value();
  });
}

}  // namespace

int AnswerCountOf(TableForm form) {
  return form == TableForm::BothAssessments ? 2 * kItemCount : kItemCount;
}

ColumnPatterns ColumnPatternsOf(const TableReading& reading, TableForm form) {
  ColumnPatterns patterns;
  const auto parse = [form](const std::optional<std::string>& text, Assessment assessment,
                            std::optional<ColumnPattern>& pattern) {
    // An option not given leaves the pattern empty, and AnswerNameOf then uses the built-in names
    // for that assessment.
    if (!text) {
      return;
    }
    try {
      pattern = ParseColumnPattern(*text);
    } catch (const TiralError& error) {
      // The parser's message is put behind the option and its text, so that the user sees which of
      // the options is meant.
      throw TiralError(std::string(PatternOption(form, assessment)) + " \"" + *text +
                       "\": " + error.what());
    }
  };
  // Each form reads only its own options: the pair for a table of both assessments, the single one
  // otherwise.
  if (form == TableForm::BothAssessments) {
    parse(reading.seColumns, Assessment::SE, patterns.se);
    parse(reading.feColumns, Assessment::FE, patterns.fe);
  } else {
    const Assessment assessment =
        form == TableForm::SelfAssessments ? Assessment::SE : Assessment::FE;
    parse(reading.columns, assessment, assessment == Assessment::SE ? patterns.se : patterns.fe);
  }
  // Only a table of both assessments can have two patterns here. AnswerNameOf tries the SE pattern
  // first, so a header that fits both would silently go to SE; such a pair is refused before any
  // table is read with it.
  if (patterns.se && patterns.fe) {
    // Every header one of them fits is one it makes, up to letter case.
    for (int item = 1; item <= kItemCount; ++item) {
      for (const auto& [made, other] : {std::pair{HeaderOf(*patterns.se, item), &*patterns.fe},
                                        std::pair{HeaderOf(*patterns.fe, item), &*patterns.se}}) {
        if (ItemOfHeader(*other, made)) {
          throw TiralError("--se-columns \"" + PatternText(*patterns.se) +
                           "\" and --fe-columns \"" + PatternText(*patterns.fe) +
                           "\" both fit the header \"" + made + "\"");
        }
      }
    }
  }
  return patterns;
}

// These texts describe what AnswerNameOf accepts without patterns and have to change along with
// it. Names without an assessment are offered only where the table holds a single one.
std::string BuiltInNamesOf(TableForm form) {
  switch (form) {
    case TableForm::SelfAssessments:
      return "SE1..SE36, item1..item36 or 1..36";
    case TableForm::ExternalAssessments:
      return "FE1..FE36, item1..item36 or 1..36";
    case TableForm::BothAssessments:
      break;
  }
  return "SE1..SE36 and FE1..FE36, also written se_01, FE.36 or SE 7";
}

std::string PatternOptionsOf(TableForm form) {
  return form == TableForm::BothAssessments
             ? "--se-columns and --fe-columns (e.g. --se-columns \"SE01_{n:02}\")"
             : "--columns (e.g. --columns \"A{n}\")";
}

std::optional<AnswerName> AnswerNameOf(std::string_view name, TableForm form,
                                       const ColumnPatterns& patterns) {
  name = WithoutBlanksAround(name);
  // All patterns are tried before any built-in name, so a header that fits the FE pattern goes to
  // FE even if it also reads as a built-in SE name.
  for (const Assessment assessment : AssessmentsOf(form)) {
    if (const std::optional<ColumnPattern>& pattern = PatternOf(patterns, assessment)) {
      if (const auto item = ItemOfHeader(*pattern, name)) {
        return AnswerName{assessment, *item};
      }
    }
  }
  for (const Assessment assessment : AssessmentsOf(form)) {
    // A pattern replaces the built-in names of its assessment rather than adding to them. With
    // only --se-columns given, FE columns are still found by their built-in names.
    if (PatternOf(patterns, assessment)) {
      continue;
    }
    if (const auto item = ItemAfterPrefix(name, PrefixOf(assessment))) {
      return AnswerName{assessment, *item};
    }
    // In a table of both assessments "item7" or "7" would not tell which one it belongs to.
    if (form == TableForm::BothAssessments) {
      continue;
    }
    // One assessment per table: its items may go by number alone.
    for (const std::string_view prefix : {"item", ""}) {
      if (const auto item = ItemAfterPrefix(name, prefix)) {
        return AnswerName{assessment, *item};
      }
    }
  }
  return std::nullopt;
}

std::size_t CountAnswerNames(const std::vector<std::string_view>& header, TableForm form,
                             const ColumnPatterns& patterns) {
  // The id column is counted as well, so a single answer name anywhere in the header makes
  // FindAnswerColumns go by name.
  return static_cast<std::size_t>(
      std::count_if(header.begin(), header.end(), [form, &patterns](std::string_view name) {
        return AnswerNameOf(name, form, patterns).has_value();
      }));
}

std::optional<AnswerColumns> FindAnswerColumns(const std::vector<std::string_view>& header,
                                               TableForm form,
                                               const std::optional<std::string>& idName,
                                               const ColumnPatterns& patterns) {
  // This has to come first: a pattern that fits nothing could otherwise leave the header without
  // answer names, and the table would be read by position as if the option had not been given.
  for (const Assessment assessment : AssessmentsOf(form)) {
    const std::optional<ColumnPattern>& pattern = PatternOf(patterns, assessment);
    if (pattern && !FitsSomeColumn(header, *pattern)) {
      throw TiralError("no column of the header row fits " +
                       std::string(PatternOption(form, assessment)) + " \"" +
                       PatternText(*pattern) + "\" (" + HeaderOf(*pattern, 1) + " .. " +
                       HeaderOf(*pattern, kItemCount) + ")");
    }
  }
  const std::optional<std::size_t> idColumn = IdColumnOf(header, idName);
  if (CountAnswerNames(header, form, patterns) > 0) {
    // At least one header was counted, so the header is not empty, and an id column can be lacking
    // only when a name was asked for. That is why idName holds a value here.
    if (!idColumn) {
      throw TiralError("no column of the header row is named \"" + *idName + "\"");
    }
    // Without --id the first column is taken as the id, and ByName would skip it and report its
    // answer as missing. Asking for the id column's name tells the user more.
    if (!idName && AnswerNameOf(header.front(), form, patterns)) {
      throw TiralError("the first column, \"" + std::string(header.front()) +
                       "\", is an answer column; name the id column with --id NAME");
    }
    return ByName(header, form, *idColumn, patterns);
  }
  if (form != TableForm::BothAssessments) {
    // The other assessment's names: most likely the two tables were given the wrong way round.
    for (const std::string_view name : header) {
      // No header matched a name of this table's own form, so an SE or FE name found now points to
      // the other assessment.
      if (AnswerNameOf(name, TableForm::BothAssessments)) {
        throw TiralError(
            "the header row names answers of the other assessment (\"" +
            std::string(WithoutBlanksAround(name)) + "\"); this table holds the " +
            (form == TableForm::SelfAssessments ? "self-assessments" : "external assessments"));
      }
    }
  }
  const auto answerCount = static_cast<std::size_t>(AnswerCountOf(form));
  // The answers must fill everything behind the id column, while columns before it are allowed.
  // With 36 answers and the id at index 2, the header needs 2 + 1 + 36 = 39 columns. A missing id
  // column is tested first because the sum reads its value.
  if (!idColumn || header.size() != *idColumn + 1 + answerCount) {
    return std::nullopt;
  }
  AnswerColumns columns;
  columns.idColumn = *idColumn;
  columns.columnCount = header.size();
  // Counting starts at the id and steps forward before each use. With the id at 0, item 1 gets
  // column 1, and in a table of both assessments the FE items follow the last SE item without a
  // gap.
  std::size_t column = *idColumn;
  for (const Assessment assessment : AssessmentsOf(form)) {
    for (int item = 1; item <= kItemCount; ++item) {
      (assessment == Assessment::SE ? columns.se : columns.fe)[item] = ++column;
    }
  }
  return columns;
}
