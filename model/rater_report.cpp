#include "model/rater_report.h"

#include <utility>

#include "model/captions.h"
#include "model/number_text.h"

namespace {

constexpr std::string_view kRangeDash = "\u2013";

std::string Count(int count) {
  return FormatInteger(count);
}

std::string RatingsText(int count) {
  return Count(count) + (count == 1 ? " Beurteilung" : " Beurteilungen");
}

}  // namespace

ProfileReport BuildRaterReport(const AnswerValues& self, const RatedScore& score,
                               const std::vector<std::string>& perspectives,
                               const NormRows& seNorms, const NormRows& feNorms,
                               const ReportLabels& labels, ReportSources sources,
                               char decimalSymbol, std::string createdAt) {
  const RatersScore& others = score.allOthers.value();
  // The common part as for one external assessment, with the others' bands in its place.
  ProfileResult profile;
  profile.se = {
      .values = self, .marked = {}, .sums = score.seSums, .bands = score.seBands, .norms = seNorms};
  profile.se.marked.items.fill(true);
  profile.fe = {.values = {}, .marked = {}, .sums = {}, .bands = others.bands, .norms = feNorms};
  profile.fe.marked.items.fill(true);
  profile.correlation = others.correlation;
  profile.correlationError = others.correlationError;
  profile.agreementPercent = others.agreementPercent;
  profile.agreementText = FormatInteger(others.agreementPercent);
  if (others.correlation) {
    profile.correlationText = FormatCorrelation(*others.correlation);
  }
  profile.meansCorrelation = others.meansCorrelation;
  profile.meansCorrelationError = others.meansCorrelationError;
  if (others.meansCorrelation) {
    profile.meansCorrelationText = FormatCorrelation(*others.meansCorrelation);
  }
  ProfileReport report =
      BuildProfileReport(profile, labels, std::move(sources), decimalSymbol, std::move(createdAt));
  // The reasons by the others' means, which the common part does not have.
  if (!others.correlation) {
    report.correlationNote =
        UndefinedCorrelationNote(SumsAllEqual(score.seSums), SumsAllEqual(others.sums));
  }
  if (!others.meansCorrelation) {
    report.meansCorrelationNote = UndefinedMeansCorrelationNote(
        SumsAllEqual(ScaleMeansOf(score.seSums)), SumsAllEqual(others.scaleMeans));
  }

  const auto mean = [decimalSymbol](double value) {
    return FormatOneDecimal(value, decimalSymbol);
  };
  ReportRaters raters;
  raters.counted = others.raters;
  // The perspectives shown by their names; raters without a perspective are "all others".
  std::vector<const RatersScore*> named;
  for (const auto& [perspective, group] : score.perspectives) {
    const std::string& name = perspectives.at(static_cast<std::size_t>(perspective));
    if (!name.empty()) {
      raters.perspectives.push_back({name, group.raters});
      named.push_back(&group);
    }
  }
  for (const WithheldPerspective& kept : score.withheld) {
    raters.withheld.push_back(perspectives.at(static_cast<std::size_t>(kept.perspective)) + " (" +
                              RatingsText(kept.raters) + ", mindestens " + Count(kept.minimum) +
                              " n\u00f6tig)");
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ReportRaterScale& row = raters.scales[scale];
    row.othersMean = mean(others.sums[scale]);
    row.lowestBand = BandOf(others.lowest[scale], feNorms[scale]);
    row.highestBand = BandOf(others.highest[scale], feNorms[scale]);
    const auto place = [&](double sum) {
      return PlaceOnChart(scale, sum, feNorms[scale], report.chartWithoutNorms);
    };
    report.scales[scale].fePlace = place(others.sums[scale]);
    row.lowestPlace = place(others.lowest[scale]);
    row.highestPlace = place(others.highest[scale]);
    row.range =
        Count(others.lowest[scale]) + std::string(kRangeDash) + Count(others.highest[scale]);
    for (const RatersScore* group : named) {
      row.perspectiveMeans.push_back(mean(group->sums[scale]));
      row.perspectiveBands.push_back(group->bands[scale]);
      row.perspectivePlaces.push_back(place(group->sums[scale]));
    }
  }
  for (int item = 1; item <= kItemCount; ++item) {
    ReportRaterItem& row = raters.items[item];
    row.othersMean = mean(others.itemMeans[item]);
    row.gap = others.gaps[item];
    for (const RatersScore* group : named) {
      row.perspectiveMeans.push_back(mean(group->itemMeans[item]));
    }
  }
  report.raters = std::move(raters);
  return report;
}

std::string GapSummaryOf(const ProfileReport& report) {
  int selfHigher = 0;
  int othersHigher = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    const ItemGap gap = report.raters->items[item].gap;
    selfHigher += gap == ItemGap::SelfHigher ? 1 : 0;
    othersHigher += gap == ItemGap::OthersHigher ? 1 : 0;
  }
  std::string summary =
      "Eine Stufe oder mehr vom Mittel der anderen entfernt: " + Count(selfHigher + othersHigher) +
      " von " + Count(kItemCount) + " Items";
  if (selfHigher + othersHigher > 0) {
    summary += " (Selbstbild h\u00f6her: " + Count(selfHigher) +
               ", Fremdbild h\u00f6her: " + Count(othersHigher) +
               "); markiert in der Tabelle \u201E" + std::string(kItemTableTitle) +
               "\u201C ab Seite " + Count(kFirstItemPage);
  }
  return summary + ".";
}

std::string PerspectivesLineOf(const ReportRaters& raters) {
  std::string line = "Fremdeinsch\u00e4tzung: Mittel aus " + RatingsText(raters.counted);
  std::string named;
  for (const ReportPerspective& perspective : raters.perspectives) {
    if (perspective.name.empty()) {
      continue;
    }
    named += (named.empty() ? "" : ", ") + perspective.name + " " + Count(perspective.raters);
  }
  if (!named.empty()) {
    line += " (" + named + ")";
  }
  for (const std::string& withheld : raters.withheld) {
    line += "; nicht gezeigt: " + withheld;
  }
  return line;
}
