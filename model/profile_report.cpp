#include "model/profile_report.h"

#include <array>
#include <utility>

#include "model/captions.h"
#include "model/file_sources.h"
#include "model/globals.h"
#include "model/number_text.h"

namespace {

constexpr std::string_view kMinus = "\u2212";

std::string ScaleName(const ScaleNames& names, int scale) {
  return names[scale].empty() ? "Skala " + std::to_string(scale) : names[scale];
}

std::string Count(int count) {
  return FormatInteger(count);
}

constexpr std::string_view kRangeDash = "\u2013";
constexpr std::array kAssessments{Assessment::SE, Assessment::FE};

bool PlacedWithoutNorms(const NormRows& norms) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    for (int band = 1; band <= kBandCount; ++band) {
      if (norms[scale][band] != 0.0) {
        return false;
      }
    }
  }
  return true;
}

ReportSheetGaps GapsOf(const SheetResult& sheet) {
  ReportSheetGaps gaps;
  for (int item = 1; item <= kItemCount; ++item) {
    if (!sheet.marked[item]) {
      gaps.unansweredItems.push_back(item);
    }
  }
  gaps.withoutNorms = PlacedWithoutNorms(sheet.norms);
  return gaps;
}

std::string SheetName(Assessment assessment) {
  return std::string(AssessmentName(assessment));
}

}  // namespace

std::string ReportItem::DifferenceText() const {
  const std::int32_t difference = seValue - feValue;
  if (difference == 0) {
    return {};
  }
  // Appended, not prefixed: GCC 12 warns falsely about "+" + text at -O3.
  std::string text(difference > 0 ? std::string_view("+") : kMinus);
  text += FormatInteger(difference > 0 ? difference : -difference);
  return text;
}

ProfileReport BuildProfileReport(const ProfileResult& profile, const ItemTexts& itemTexts,
                                 const ScaleNames& scaleNames, ReportSources sources,
                                 std::string createdAt) {
  ProfileReport report;
  report.createdAt = std::move(createdAt);
  report.sources = std::move(sources);
  report.correlation = profile.correlationText;
  report.agreement = profile.agreementText;
  const char decimal = NUMBERSYMBOLS.decimal;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ReportScale& row = report.scales[scale];
    row.name = ScaleName(scaleNames, scale);
    row.seSum = profile.se.sums[scale];
    row.feSum = profile.fe.sums[scale];
    row.seBand = profile.se.bands[scale];
    row.feBand = profile.fe.bands[scale];
    row.seMean = FormatGeneral15(profile.se.norms[scale][kMeanColumn], decimal);
    row.seDeviation = FormatGeneral15(profile.se.norms[scale][kDeviationColumn], decimal);
    row.feMean = FormatGeneral15(profile.fe.norms[scale][kMeanColumn], decimal);
    row.feDeviation = FormatGeneral15(profile.fe.norms[scale][kDeviationColumn], decimal);
  }
  for (int item = 1; item <= kItemCount; ++item) {
    report.items[item] = {itemTexts[item], profile.se.values[item], profile.fe.values[item]};
  }
  report.seGaps = GapsOf(profile.se);
  report.feGaps = GapsOf(profile.fe);
  return report;
}

ProfileReport BuildProfileReport(const ProfileResult& profile, std::string createdAt) {
  return BuildProfileReport(profile, ITEMTEXTE, SKALENNAMEN,
                            {.profileFile = ProfileFileOfAnswers(), .normFile = NormFileOfTable()},
                            std::move(createdAt));
}

std::string SourcesLineOf(const ProfileReport& report) {
  const ReportSources& sources = report.sources;
  std::string line = sources.profileFile ? "Profildatei: " + *sources.profileFile
                                         : std::string("Profil nicht aus einer Datei");
  line += ", ";
  line += sources.normFile ? "Normtabelle: " + *sources.normFile : std::string("ohne Normtabelle");
  return line;
}

std::string DifferenceSummaryOf(const ProfileReport& report) {
  int differing = 0;
  int farApart = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    const ItemDifference difference = report.items[item].Difference();
    differing += difference != ItemDifference::None ? 1 : 0;
    farApart += difference == ItemDifference::TwoOrMoreSteps ? 1 : 0;
  }
  std::string summary =
      "Unterschiedlich beantwortet: " + Count(differing) + " von " + Count(kItemCount) + " Items";
  if (differing > 0) {
    summary += farApart == 0 ? ", alle um eine Stufe"
                             : ", davon " + Count(farApart) + " um zwei oder mehr Stufen";
    summary += "; markiert in der Tabelle \u201E" + std::string(kItemTableTitle) +
               "\u201C ab Seite " + Count(kFirstItemPage);
  }
  return summary + ".";
}

std::string AnswerValueLegend() {
  std::string legend = "Werte: ";
  for (int value = kAnswerCount; value >= 1; --value) {
    legend += Count(value) + " = " + std::string(AnswerCaption(value));
    legend += value > 1 ? ", " : "";
  }
  return legend;
}

std::vector<std::string> IncompletenessNotesOf(const ProfileReport& report) {
  std::vector<std::string> notes;
  std::vector<std::string> withoutNorms;
  for (const Assessment assessment : kAssessments) {
    const ReportSheetGaps& gaps = report.GapsOf(assessment);
    if (!gaps.unansweredItems.empty()) {
      notes.push_back("Ohne Antwort (" + SheetName(assessment) +
                      "): " + (gaps.unansweredItems.size() == 1 ? "Item " : "Items ") +
                      ItemListText(gaps.unansweredItems));
    }
    if (gaps.withoutNorms) {
      withoutNorms.push_back(SheetName(assessment));
    }
  }
  if (!withoutNorms.empty()) {
    std::string sheets = withoutNorms.front();
    if (withoutNorms.size() > 1) {
      sheets += " und " + withoutNorms.back();
    }
    notes.push_back("B\u00e4nder ohne Normtabelle (" + sheets + ")");
  }
  return notes;
}

std::string ItemListText(const std::vector<int>& items) {
  constexpr std::size_t kShortestRange = 3;
  std::string text;
  for (std::size_t first = 0; first < items.size();) {
    std::size_t last = first;
    while (last + 1 < items.size() && items[last + 1] == items[last] + 1) {
      ++last;
    }
    text += text.empty() ? "" : ", ";
    if (last - first + 1 >= kShortestRange) {
      text += Count(items[first]) + std::string(kRangeDash) + Count(items[last]);
    } else {
      text += Count(items[first]) + (last == first ? "" : ", " + Count(items[last]));
    }
    first = last + 1;
  }
  return text;
}
