/*
 * Builds the rows of two CSV tables as text: one row per rated person, and one row per person and
 * perspective. Each public row method begins with Start, which clears the shared buffer row_ and
 * writes the source, then appends fields that bring their own delimiter, and finishes with Close.
 * The returned view points into row_, so it has to be used before the next row is built. Headers,
 * scored rows and failed rows come from separate code that must yield the same columns in the same
 * order under the same optional column flags.
 */
#include "score/rater_rows.h"

#include <cmath>

#include "model/number_text.h"
#include "score/result_rows.h"
#include "system/platform.h"
#include "tables/csv_field.h"

namespace {

// The external figures of a row: the 6 sums, bands, lowest and highest of the scales.
constexpr int kExternalFigures = 4 * kScaleCount;
// se_missing, fe_n_1..6, prorated.
constexpr int kGapFigures = kScaleCount + 2;

}  // namespace

std::string WithheldText(const std::vector<WithheldPerspective>& withheld, int pool,
                         const std::vector<std::string>& perspectives) {
  std::string text;
  for (const WithheldPerspective& kept : withheld) {
    text += text.empty() ? "" : "; ";
    text += perspectives.at(static_cast<std::size_t>(kept.perspective)) + ": " +
            std::to_string(kept.raters) + " < " + std::to_string(kept.minimum);
    // The pool's name is looked up only for a perspective whose raters were pooled, so `pool` has
    // to be a valid index only then; at() throws on an index out of range.
    if (kept.pooled) {
      text += ", in " + perspectives.at(static_cast<std::size_t>(pool));
    }
  }
  return text;
}

std::string ProratedRatersText(const RatedScore& score) {
  std::string text;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (score.se.Prorated(scale)) {
      text += (text.empty() ? "SE" : " SE") + std::to_string(scale);
    }
  }
  if (!score.allOthers) {
    return text;
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const int prorated = score.allOthers->proratedRaters[scale];
    // A scale whose mean is not shown is left out even when raters were prorated, so the text
    // gives no count for a field the row leaves empty. Two prorated raters on a shown scale 1 add
    // "FE1 (2)".
    if (score.allOthers->hasSum[scale] && prorated > 0) {
      text += (text.empty() ? "FE" : " FE") + std::to_string(scale) + " (" +
              std::to_string(prorated) + ")";
    }
  }
  return text;
}

// The order of these calls binds the other row methods: a column added here needs a field at the
// same place in Scored and a higher count in Failed, or later values slide under the wrong names.
std::string_view RaterRows::Header() {
  Start("source");
  Field("n_raters");
  for (const std::string_view figure : {"sum", "band"}) {
    Names("se_", figure);
  }
  for (const std::string_view figure : {"sum", "band", "min", "max"}) {
    Names("fe_", figure);
  }
  Field("r");
  Field("r_text");
  MeansCorrelationNames();
  for (const std::string_view name : {"agreement_percent", "items_with_gap"}) {
    Field(name);
  }
  if (withGaps_) {
    Field("se_missing");
    Names("fe_", "n");
    Field("prorated");
  }
  Names("", "rwg");
  Field("withheld");
  Field("error");
  NormGroupField("norm_group");
  if (standardScores_) {
    standardFields_.Header(row_);
  }
  return Close();
}

std::string_view RaterRows::Scored(std::string_view source, const RatedScore& score,
                                   const std::vector<std::string>& perspectives,
                                   std::string_view leftOut, std::string_view unread,
                                   std::string_view normGroup, const StandardScores* standard) {
  Start(source);
  Integer(score.counted);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (score.se.hasSum[scale]) {
      Real(score.se.sums[scale]);
    } else {
      EmptyFields(1);
    }
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (score.se.hasSum[scale]) {
      Integer(score.se.bands[scale]);
    } else {
      EmptyFields(1);
    }
  }
  std::string message;
  // Collects the reasons for the error column, joined by "; " and without the empty ones. A row
  // that has figures can therefore still carry an error text.
  const auto say = [&message](std::string_view part) {
    if (!part.empty()) {
      message += (message.empty() ? "" : "; ") + std::string(part);
    }
  };
  if (score.allOthers) {
    const RatersScore& others = *score.allOthers;
    // Raters ends with r itself, so r_text has to follow directly.
    Raters(others);
    if (others.correlation) {
      Field(FormatCorrelation(*others.correlation));
    } else {
      EmptyFields(1);
    }
    MeansCorrelation(others);
    say(CorrelationErrors(others.correlationError, others.meansCorrelationError));
    if (others.agreementPercent) {
      Integer(*others.agreementPercent);
    } else {
      EmptyFields(1);
      say("no agreement: no item answered by the self has a mean shown");
    }
    // The count of gaps is written even when the percentage before it is empty.
    Integer(others.itemsWithGap);
  } else {
    // Stands for all that the other branch writes: 24 figures for six scales, then r, r_text, the
    // two fields of r_means, the percentage and the count of gaps, 30 in all.
    EmptyFields(kExternalFigures + 6);
    say(leftOut);
  }
  if (!unread.empty()) {
    say(unread);
  }
  if (withGaps_) {
    Integer(score.se.unanswered);
    if (score.allOthers) {
      RaterCounts(*score.allOthers);
    } else {
      EmptyFields(kScaleCount);
    }
    Field(ProratedRatersText(score));
  }
  // Each scale's rwg is tested by itself, as it can be absent even when all others have a score.
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (score.allOthers && score.allOthers->rwg[scale]) {
      Real(*score.allOthers->rwg[scale]);
    } else {
      EmptyFields(1);
    }
  }
  Field(WithheldText(score.withheld, score.pool, perspectives));
  Field(message);
  NormGroupField(normGroup);
  if (standardScores_) {
    if (standard != nullptr) {
      standardFields_.Scored(row_, *standard);
    } else {
      // Without standard scores the columns stay in place but empty, which keeps the row as wide
      // as the header.
      standardFields_.Empty(row_);
    }
  }
  return Close();
}

std::string_view RaterRows::Failed(std::string_view source, std::string_view error) {
  Start(source);
  // The columns between source and error: n_raters, 12 of the self, 24 of the raters, seven more
  // (the six from r to items_with_gap, and withheld) and six rwg. With six scales that makes 50,
  // or 58 with the gap columns. Only the total matters, since empty fields are all alike.
  EmptyFields(1 + 2 * kScaleCount + kExternalFigures + 7 + (withGaps_ ? kGapFigures : 0) +
              kScaleCount);
  Field(error);
  NormGroupField({});
  if (standardScores_) {
    standardFields_.Empty(row_);
  }
  return Close();
}

std::string_view RaterRows::PerspectiveHeader() {
  Start("source");
  Field("perspective");
  Field("n_raters");
  for (const std::string_view figure : {"sum", "band", "min", "max"}) {
    Names("fe_", figure);
  }
  // This table has no r_text, so Perspective goes straight from Raters, which ends with r, to
  // MeansCorrelation.
  Field("r");
  MeansCorrelationNames();
  Field("agreement_percent");
  if (withGaps_) {
    Names("fe_", "n");
  }
  NormGroupField("norm_group");
  if (standardScores_) {
    standardFields_.PerspectiveHeader(row_);
  }
  return Close();
}

std::string_view RaterRows::Perspective(std::string_view source, std::string_view perspective,
                                        const RatersScore& score, std::string_view normGroup,
                                        const SheetStandings* standings) {
  Start(source);
  Field(perspective);
  Integer(score.raters);
  Raters(score);
  MeansCorrelation(score);
  if (score.agreementPercent) {
    Integer(*score.agreementPercent);
  } else {
    EmptyFields(1);
  }
  if (withGaps_) {
    RaterCounts(score);
  }
  NormGroupField(normGroup);
  if (standardScores_) {
    if (standings != nullptr) {
      standardFields_.Perspective(row_, *standings);
    } else {
      standardFields_.EmptyPerspective(row_);
    }
  }
  return Close();
}

// The source is the one field without a delimiter before it; every later field, empty or not,
// starts with its own.
void RaterRows::Start(std::string_view source) {
  row_.clear();
  AppendCsvField(row_, source, delimiter_);
}

void RaterRows::Field(std::string_view text) {
  row_.push_back(delimiter_);
  AppendCsvField(row_, text, delimiter_);
}

void RaterRows::Integer(long value) {
  Field(std::to_string(value));
}

void RaterRows::Real(double value) {
  // A whole sum, as most are, reads the same written as an integer, and that is quicker.
  constexpr double kWholeBelow = 1e9;
  // The sign test keeps negative values on the slower path, among them -0.0, which would lose its
  // sign as an integer. The bound keeps the cast within even a 32-bit long and shuts out infinity;
  // NaN already fails the first comparison.
  if (value == std::floor(value) && std::fabs(value) < kWholeBelow && !std::signbit(value)) {
    Integer(static_cast<long>(value));
    return;
  }
  ShortestRealBuffer buffer;
  Field(FormatShortestReal(value, TableDecimalSymbol(delimiter_), buffer));
}

// Sums, bands, lowest and highest of the six scales, then r; empty where not shown.
void RaterRows::Raters(const RatersScore& score) {
  // The numbers follow the header's order: 0 sum, 1 band, 2 lowest, 3 highest. Figures form the
  // outer loop because all scales of one figure stand together, and hasSum blanks all four figures
  // of a scale alike.
  for (const int figure : {0, 1, 2, 3}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (!score.hasSum[scale]) {
        EmptyFields(1);
      } else if (figure == 1) {
        Integer(score.bands[scale]);
      } else {
        Real(figure == 0   ? score.sums[scale]
             : figure == 2 ? score.lowest[scale]
                           : score.highest[scale]);
      }
    }
  }
  if (score.correlation) {
    Real(*score.correlation);
  } else {
    EmptyFields(1);
  }
}

// Empty where the scale's mean is not shown.
void RaterRows::RaterCounts(const RatersScore& score) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (score.hasSum[scale]) {
      Integer(score.scaleRaters[scale]);
    } else {
      EmptyFields(1);
    }
  }
}

void RaterRows::MeansCorrelationNames() {
  Field(kMeansCorrelationName);
  Field(std::string(kMeansCorrelationName) + "_text");
}

// r_means as a real and as the window writes a correlation; both empty where it is undefined.
void RaterRows::MeansCorrelation(const RatersScore& score) {
  if (score.meansCorrelation) {
    Real(*score.meansCorrelation);
    Field(FormatCorrelation(*score.meansCorrelation));
  } else {
    EmptyFields(2);
  }
}

void RaterRows::EmptyFields(int count) {
  // One delimiter opens one empty field, so this works only because the next field brings its own
  // delimiter.
  row_.append(static_cast<std::size_t>(count), delimiter_);
}

// The prefix "fe_" with the figure "n" gives fe_n_1, fe_n_2 and so on; an empty prefix gives
// rwg_1.
void RaterRows::Names(std::string_view prefix, std::string_view figure) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Field(std::string(prefix) + std::string(figure) + "_" + std::to_string(scale));
  }
}

// The norm group, when the tables have its column, after every other figure of today's.
void RaterRows::NormGroupField(std::string_view normGroup) {
  // Nothing at all is written without the column, not even a delimiter, so headers and rows can
  // call this unconditionally.
  if (normGroups_) {
    Field(normGroup);
  }
}

std::string_view RaterRows::Close() {
  row_.append(kRowEnd);
  return row_;
}
