/*
 * Writes the figures of change between two assessments as delimited text. ChangeRows builds one
 * line at a time in row_, for the header or for one person, while ChangeSummaryText returns the
 * whole summary table at once. Header and Row have to name and fill the columns in the same order,
 * with the norm group present in both or in neither. The view that either returns points into row_
 * and holds only until the next call.
 */
#include "score/change_rows.h"

#include <array>

#include "model/number_text.h"
#include "score/result_rows.h"
#include "system/platform.h"
#include "tables/csv_field.h"

namespace {

// Each assessment's figures, in their order in a row.
constexpr std::array<std::string_view, 5> kFigures{"earlier", "later", "change", "rci", "reliable"};
// Two sheets of five figures make ten columns per scale; the 4 are the two r and two agreement
// columns. A change to the header's figures has to be matched here, or rows without figures get
// the wrong number of fields.
constexpr int kPersonFigures = 2 * static_cast<int>(kFigures.size()) * kScaleCount + 4;

std::string_view DirectionText(ChangeDirection direction) {
  switch (direction) {
    case ChangeDirection::Higher:
      return "1";
    case ChangeDirection::Lower:
      return "-1";
    case ChangeDirection::Unchanged:
      break;
  }
  return "0";
}

}  // namespace

ChangeRows::ChangeRows(char delimiter, bool normGroups)
    : delimiter_(delimiter), decimal_(TableDecimalSymbol(delimiter)), normGroups_(normGroups) {}

std::string_view ChangeRows::Header() {
  // Set directly, because Field puts a delimiter in front of its text and the first column must
  // have none.
  row_ = "source";
  for (const std::string_view sheet : {"se", "fe"}) {
    for (const std::string_view figure : kFigures) {
      // The scale runs fastest: se_earlier_1, se_earlier_2 and so on, then se_later_1. Row has one
      // loop per figure to keep this order.
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        Field(std::string(sheet) + "_" + std::string(figure) + "_" + std::to_string(scale));
      }
    }
  }
  for (const std::string_view name :
       {"r_earlier", "r_later", "agreement_earlier", "agreement_later"}) {
    Field(name);
  }
  if (normGroups_) {
    Field("norm_group");
  }
  Field("error");
  return End();
}

std::string_view ChangeRows::Row(const ComparedPerson& person) {
  row_.clear();
  AppendCsvField(row_, person.source, delimiter_);
  if (!person.change) {
    // The norm group is left empty along with the figures, so that the error still falls under its
    // own heading.
    EmptyFields(kPersonFigures + (normGroups_ ? 1 : 0));
    Field(person.error);
    return End();
  }
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    const SheetChange& sheet = person.change->Of(assessment);
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      Real(sheet[scale].earlier);
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      Real(sheet[scale].later);
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      Real(sheet[scale].change);
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      Real(sheet[scale].rci);
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const std::optional<ChangeDirection>& reliable = sheet[scale].reliable;
      // An unknown direction gives an empty field, which keeps it apart from "0" for an unchanged
      // scale.
      Field(reliable ? DirectionText(*reliable) : std::string_view());
    }
  }
  Real(person.rEarlier);
  Real(person.rLater);
  Real(person.agreementEarlier);
  Real(person.agreementLater);
  if (normGroups_) {
    Field(person.normGroup);
  }
  Field(person.error);
  return End();
}

void ChangeRows::Field(std::string_view text) {
  row_.push_back(delimiter_);
  AppendCsvField(row_, text, delimiter_);
}

void ChangeRows::Real(const std::optional<double>& value) {
  // The delimiter is written even without a value, or the later columns would move to the left.
  row_.push_back(delimiter_);
  if (value) {
    ShortestRealBuffer buffer;
    row_.append(FormatShortestReal(*value, decimal_, buffer));
  }
}

void ChangeRows::EmptyFields(int count) {
  // Each delimiter opens one empty field, so `count` delimiters stand for `count` columns.
  row_.append(static_cast<std::size_t>(count), delimiter_);
}

std::string_view ChangeRows::End() {
  row_.append(kRowEnd);
  return row_;
}

std::string ChangeSummaryText(const ChangeSummary& summary, char delimiter) {
  const char decimal = TableDecimalSymbol(delimiter);
  std::string text;
  // `first` leaves out the delimiter at the start of a line. The text goes in as it is, without
  // the AppendCsvField that ChangeRows uses.
  const auto field = [&](std::string_view value, bool first = false) {
    if (!first) {
      text.push_back(delimiter);
    }
    text.append(value);
  };
  const auto real = [&](const std::optional<double>& value) {
    // The buffer has to last until `field` has copied the formatted number into the text.
    ShortestRealBuffer buffer;
    field(value ? FormatShortestReal(*value, decimal, buffer) : std::string_view());
  };
  field("assessment", true);
  for (const std::string_view name : {"scale", "n", "mean_change", "sd_change", "d_z",
                                      "reliably_higher", "unchanged", "reliably_lower"}) {
    field(name);
  }
  text.append(kRowEnd);
  // One line per assessment and scale, all SE scales before the FE ones, in the column order of
  // the header above.
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ChangeSummary::Scale figures = summary.Of(assessment, scale);
      field(assessment == Assessment::SE ? "SE" : "FE", true);
      field(std::to_string(scale));
      field(std::to_string(figures.n));
      real(figures.mean);
      real(figures.sd);
      real(figures.dz);
      field(std::to_string(figures.higher));
      field(std::to_string(figures.unchanged));
      field(std::to_string(figures.lower));
      text.append(kRowEnd);
    }
  }
  return text;
}
