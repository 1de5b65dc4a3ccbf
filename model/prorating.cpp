/*
 * Scores two answer sheets in which items may be unanswered. ProratedSumsOf works out each sheet's
 * sums and means by scale; ScoreProrated then adds the bands, the two correlations and the
 * agreement. Whatever can't be computed leaves its optional empty and adds its reason to one
 * problem text, so the remaining figures still come out. The correlations need all twelve sums,
 * while the agreement needs only items answered on both sheets.
 */
#include "model/prorating.h"

#include <array>
#include <span>

#include "model/captions.h"
#include "model/scoring.h"
#include "model/tiral_error.h"

namespace {

constexpr std::array<Assessment, 2> kBoth{Assessment::SE, Assessment::FE};

// Joins the reasons with "; " and puts no separator before the first.
void AddProblem(std::string& problems, const std::string& problem) {
  problems += (problems.empty() ? "" : "; ") + problem;
}

}  // namespace

bool ProratedScore::Prorated() const {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (se.Prorated(scale) || fe.Prorated(scale)) {
      return true;
    }
  }
  return false;
}

bool ProratedScore::AllSums() const {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (!se.hasSum[scale] || !fe.hasSum[scale]) {
      return false;
    }
  }
  return true;
}

// A scale that gets no sum keeps 0 in sums and means, so callers must ask hasSum before reading
// either.
ProratedSheet ProratedSumsOf(const AnswerValues& values, int maxMissing) {
  ProratedSheet sheet;
  for (int item = 1; item <= kItemCount; ++item) {
    sheet.unanswered += values[item] == kUnanswered ? 1 : 0;
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // Only answered items enter the total; the value of kUnanswered must not leak into it.
    std::int64_t total = 0;
    std::int64_t answered = 0;
    const std::span<const int> items = ScaleItems(scale);
    for (const int item : items) {
      if (values[item] != kUnanswered) {
        total += values[item];
        ++answered;
      }
    }
    const auto count = static_cast<std::int64_t>(items.size());
    sheet.missing[scale] = static_cast<int>(count - answered);
    // The check for an answer keeps the divisions below from dividing by zero when maxMissing is
    // as large as the scale. With maxMissing 1, an 8-item scale with 7 answers gets a sum, one
    // with 6 does not.
    if (answered > 0 && count - answered <= maxMissing) {
      sheet.hasSum[scale] = true;
      // One division of exact integers: the sum is the correctly rounded mean times the count,
      // and a complete scale's sum is its integer sum.
      sheet.sums[scale] = static_cast<double>(total * count) / static_cast<double>(answered);
      // Divided from the integers again rather than from the sum, so the mean is rounded once: 20
      // over 7 answers gives 2.857.
      sheet.means[scale] = static_cast<double>(total) / static_cast<double>(answered);
    }
  }
  return sheet;
}

ProratedScore ScoreProrated(const AnswerValues& seValues, const AnswerValues& feValues,
                            const NormRows& seNorms, const NormRows& feNorms, int maxMissing) {
  ProratedScore score;
  score.se = ProratedSumsOf(seValues, maxMissing);
  score.fe = ProratedSumsOf(feValues, maxMissing);
  std::string withoutSum;
  for (const Assessment assessment : kBoth) {
    ProratedSheet& sheet = assessment == Assessment::SE ? score.se : score.fe;
    const NormRows& norms = assessment == Assessment::SE ? seNorms : feNorms;
    const std::string sheetName(AssessmentAbbreviation(assessment));
    // A blank sheet is reported once instead of scale by scale. Its bands stay 0, and the entry in
    // withoutSum keeps the correlations from being tried.
    if (sheet.unanswered == kItemCount) {
      withoutSum += (withoutSum.empty() ? "" : ", ") + sheetName + " (no item answered)";
      continue;
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (sheet.hasSum[scale]) {
        // The band comes from the unrounded sum. This call stands outside the try blocks below, so
        // an error it raises reaches the caller.
        sheet.bands[scale] = BandOf(sheet.sums[scale], norms[scale]);
        continue;
      }
      withoutSum += (withoutSum.empty() ? "" : ", ") + sheetName + std::to_string(scale) + " (" +
                    std::to_string(sheet.missing[scale]) + " of " +
                    std::to_string(ScaleItems(scale).size()) + " items unanswered)";
    }
  }
  // One missing sum on either sheet rules out both correlations, and the message lists each gap,
  // as in "SE3 (2 of 9 items unanswered)".
  if (!withoutSum.empty()) {
    AddProblem(score.problem, "no sum for " + withoutSum + ", at most " +
                                  std::to_string(maxMissing) +
                                  " per scale can be prorated; no r or r_means without all "
                                  "twelve sums");
  } else {
    // Each correlation has its own try block, so that one being undefined does not cost the other.
    // Only a TiralError becomes a message; other exceptions pass through.
    try {
      score.correlation =
          CorrelationOf(score.se.sums, MeanOf(score.se.sums), score.fe.sums, MeanOf(score.fe.sums));
    } catch (const TiralError& error) {
      AddProblem(score.problem, error.what());
    }
    try {
      score.meansCorrelation = MeansCorrelationOf(score.se.means, score.fe.means);
    } catch (const TiralError& error) {
      AddProblem(score.problem, std::string(kMeansCorrelationName) + ": " + error.what());
    }
  }
  // The agreement does not depend on the sums, so it is worked out even where a scale has none. If
  // 1 of 8 compared items is equal, 12.5 percent becomes 13 and itemsDiffering is 7.
  int equal = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    if (seValues[item] == kUnanswered || feValues[item] == kUnanswered) {
      continue;
    }
    ++score.itemsCompared;
    equal += seValues[item] == feValues[item] ? 1 : 0;
  }
  score.itemsDiffering = score.itemsCompared - equal;
  // Without a compared item the percentage would have a divisor of 0; it stays empty and the
  // reason is noted.
  if (score.itemsCompared > 0) {
    score.agreementPercent = PercentHalfUp(equal, score.itemsCompared);
  } else {
    AddProblem(score.problem, "no agreement: no item is answered in both assessments");
  }
  return score;
}

std::string ProratedScalesText(const ProratedScore& score) {
  std::string text;
  for (const Assessment assessment : kBoth) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      if (score.SheetOf(assessment).Prorated(scale)) {
        text += (text.empty() ? "" : " ") + std::string(AssessmentAbbreviation(assessment)) +
                std::to_string(scale);
      }
    }
  }
  return text;
}
