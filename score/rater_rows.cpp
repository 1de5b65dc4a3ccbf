#include "score/rater_rows.h"

#include "model/number_text.h"
#include "score/result_rows.h"
#include "system/platform.h"
#include "tables/csv_field.h"

namespace {

// The external figures of a row: the 6 sums, bands, lowest and highest of the scales.
constexpr int kExternalFigures = 4 * kScaleCount;

}  // namespace

std::string WithheldText(const std::vector<WithheldPerspective>& withheld,
                         const std::vector<std::string>& perspectives) {
  std::string text;
  for (const WithheldPerspective& kept : withheld) {
    text += text.empty() ? "" : "; ";
    text += perspectives.at(static_cast<std::size_t>(kept.perspective)) + ": " +
            std::to_string(kept.raters) + " < " + std::to_string(kept.minimum);
  }
  return text;
}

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
  for (const std::string_view name : {"agreement_percent", "items_with_gap", "withheld", "error"}) {
    Field(name);
  }
  return End();
}

std::string_view RaterRows::Scored(std::string_view source, const RatedScore& score,
                                   const std::vector<std::string>& perspectives,
                                   std::string_view leftOut, std::string_view unread) {
  Start(source);
  Integer(score.counted);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Integer(score.seSums[scale]);
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Integer(score.seBands[scale]);
  }
  std::string message(unread);
  if (score.allOthers) {
    const RatersScore& others = *score.allOthers;
    Raters(others);
    if (others.correlation) {
      Field(FormatCorrelation(*others.correlation));
    } else {
      EmptyFields(1);
    }
    MeansCorrelation(others);
    const std::string errors =
        CorrelationErrors(others.correlationError, others.meansCorrelationError);
    if (!errors.empty()) {
      message = errors + (message.empty() ? "" : "; ") + message;
    }
    Integer(others.agreementPercent);
    Integer(others.itemsWithGap);
  } else {
    EmptyFields(kExternalFigures + 6);
    message = std::string(leftOut) + (message.empty() ? "" : "; ") + message;
  }
  Field(WithheldText(score.withheld, perspectives));
  Field(message);
  return End();
}

std::string_view RaterRows::Failed(std::string_view source, std::string_view error) {
  Start(source);
  EmptyFields(1 + 2 * kScaleCount + kExternalFigures + 7);
  Field(error);
  return End();
}

std::string_view RaterRows::PerspectiveHeader() {
  Start("source");
  Field("perspective");
  Field("n_raters");
  for (const std::string_view figure : {"sum", "band", "min", "max"}) {
    Names("fe_", figure);
  }
  Field("r");
  MeansCorrelationNames();
  Field("agreement_percent");
  return End();
}

std::string_view RaterRows::Perspective(std::string_view source, std::string_view perspective,
                                        const RatersScore& score) {
  Start(source);
  Field(perspective);
  Integer(score.raters);
  Raters(score);
  MeansCorrelation(score);
  Integer(score.agreementPercent);
  return End();
}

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
  ShortestRealBuffer buffer;
  Field(FormatShortestReal(value, TableDecimalSymbol(delimiter_), buffer));
}

// Sums, bands, lowest and highest of the six scales, then r.
void RaterRows::Raters(const RatersScore& score) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Real(score.sums[scale]);
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Integer(score.bands[scale]);
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Integer(score.lowest[scale]);
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Integer(score.highest[scale]);
  }
  if (score.correlation) {
    Real(*score.correlation);
  } else {
    EmptyFields(1);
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
  row_.append(static_cast<std::size_t>(count), delimiter_);
}

void RaterRows::Names(std::string_view prefix, std::string_view figure) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Field(std::string(prefix) + std::string(figure) + "_" + std::to_string(scale));
  }
}

std::string_view RaterRows::End() {
  row_.append(kRowEnd);
  return row_;
}
