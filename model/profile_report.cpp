/*
 * Turns a computed profile into the German texts and chart places of a report. BuildProfileReport
 * comes first: it takes over the figures, formats the norms, records what each sheet lacks and
 * places the sums on the chart. Further functions word single lines from the finished report or
 * its sources: where the answers and norms came from, how many items differ, what is incomplete.
 * The shorter overload of BuildProfileReport fills in labels, sources and decimal symbol from the
 * globals.
 */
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
  // A scale without a name is printed by its number, such as Skala 3.
  return names[scale].empty() ? "Skala " + std::to_string(scale) : names[scale];
}

std::string Count(int count) {
  return FormatInteger(count);
}

// Joins the ends of an item range and also takes the place of an undefined correlation.
constexpr std::string_view kRangeDash = "\u2013";
constexpr std::array kAssessments{Assessment::SE, Assessment::FE};

// Looks only at the thresholds, not at the mean or the deviation. One threshold other than zero,
// in any row, makes the sheet count as having norms.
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
  // Collects the items in ascending order, which ItemListText needs to find its ranges.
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

std::string RowText(const SourceRow& row) {
  return row.file + ", Zeile " + std::to_string(row.line);
}

// "Profildatei: p017.txt", "Tabelle: umfrage.csv, Zeile 17, Kennung P017", or for two forms
// "Tabellen: selbst.csv, Zeile 2 (SE) und fremd.csv, Zeile 4 (FE), Kennung T01".
std::string AnswersLine(const AnswerSource& answers) {
  // A profile file takes precedence over rows, and its line carries no Kennung.
  if (answers.profileFile) {
    return "Profildatei: " + *answers.profileFile;
  }
  std::string line;
  // With ratings above 0 the FE side gives a number of rows in place of a row's line: Tabellen:
  // selbst.csv, Zeile 2 (SE) und fremd.csv, 3 Zeilen (FE), Kennung T01.
  if (answers.rows.size() == 2 && answers.ratings > 0) {
    line = "Tabellen: " + RowText(answers.rows[0]) + " (SE) und " + answers.rows[1].file + ", " +
           std::to_string(answers.ratings) + (answers.ratings == 1 ? " Zeile" : " Zeilen") +
           " (FE)";
  } else if (answers.rows.size() == 2) {
    line =
        "Tabellen: " + RowText(answers.rows[0]) + " (SE) und " + RowText(answers.rows[1]) + " (FE)";
  } else if (!answers.rows.empty()) {
    line = "Tabelle: " + RowText(answers.rows[0]);
  }
  return line + ", Kennung " + answers.id;
}

}  // namespace

namespace {

// A sheet whose six figures (sums or means) are equal has no spread.
std::string NoSpreadNote(std::string_view figures, bool seEqual, bool feEqual) {
  std::string note = "nicht berechenbar";
  // If neither sheet lacks spread, the note gives no reason. Once the case of both is ruled out,
  // exactly one flag is true, so testing seEqual alone picks the right sheet.
  if (seEqual || feEqual) {
    note += ": die sechs ";
    note += figures;
    note += seEqual && feEqual
                ? " beider Einsch\u00e4tzungen sind jeweils"
                : " der " + SheetName(seEqual ? Assessment::SE : Assessment::FE) + " sind";
    note += " gleich";
  }
  return note;
}

}  // namespace

std::string UndefinedCorrelationNote(bool seSumsEqual, bool feSumsEqual) {
  return NoSpreadNote("Skalensummen", seSumsEqual, feSumsEqual);
}

std::string UndefinedMeansCorrelationNote(bool seMeansEqual, bool feMeansEqual) {
  return NoSpreadNote("Skalenmittel", seMeansEqual, feMeansEqual);
}

std::string ReportItem::DifferenceText() const {
  // The sign is that of SE minus FE: SE 2 and FE 4 give a minus and 2. Equal values, and items
  // that do not count as compared, give an empty text.
  const std::int32_t difference = seValue - feValue;
  if (difference == 0 || !Compared()) {
    return {};
  }
  // Appended, not prefixed: GCC 12 warns falsely about "+" + text at -O3.
  std::string text(difference > 0 ? std::string_view("+") : kMinus);
  // Only the magnitude is formatted, because FormatInteger would put a hyphen of its own after the
  // sign already written.
  text += FormatInteger(difference > 0 ? difference : -difference);
  return text;
}

ProfileReport BuildProfileReport(const ProfileResult& profile, const ReportLabels& labels,
                                 ReportSources sources, char decimalSymbol, std::string createdAt) {
  ProfileReport report;
  report.createdAt = std::move(createdAt);
  report.sources = std::move(sources);
  // Both correlation texts are taken over as they are, with a point whatever decimalSymbol is;
  // only the norms below use that symbol. An undefined correlation becomes a dash with a note that
  // explains it.
  if (profile.correlation) {
    report.correlation = profile.correlationText;
  } else {
    report.correlation = kRangeDash;
    report.correlationNote =
        UndefinedCorrelationNote(SumsAllEqual(profile.se.sums), SumsAllEqual(profile.fe.sums));
  }
  if (profile.meansCorrelation) {
    report.meansCorrelation = profile.meansCorrelationText;
  } else {
    report.meansCorrelation = kRangeDash;
    // Judged on the scale means and not on the sums, since the means are what this correlation
    // compares.
    report.meansCorrelationNote = UndefinedMeansCorrelationNote(
        SumsAllEqual(ScaleMeansOf(profile.se.sums)), SumsAllEqual(ScaleMeansOf(profile.fe.sums)));
  }
  report.agreement = profile.agreementText;
  const auto norm = [decimalSymbol](double value) {
    return FormatAtMostTwoDecimals(value, decimalSymbol);
  };
  // The gaps must be known before the loop over the scales, because PlaceOnChart takes the
  // combined flag. It is true only when both sheets lack norms, and both sheets are placed with
  // the same flag; if just one lacks them, it is false for both.
  report.seGaps = GapsOf(profile.se);
  report.feGaps = GapsOf(profile.fe);
  report.chartWithoutNorms = report.seGaps.withoutNorms && report.feGaps.withoutNorms;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ReportScale& row = report.scales[scale];
    row.name = ScaleName(labels.scales, scale);
    row.seSum = FormatInteger(profile.se.sums[scale]);
    row.feSum = FormatInteger(profile.fe.sums[scale]);
    row.seBand = profile.se.bands[scale];
    row.feBand = profile.fe.bands[scale];
    row.sePlace = PlaceOnChart(scale, profile.se.sums[scale], profile.se.norms[scale],
                               report.chartWithoutNorms);
    row.fePlace = PlaceOnChart(scale, profile.fe.sums[scale], profile.fe.norms[scale],
                               report.chartWithoutNorms);
    // Read from the result and not from the global norm tables, so the report shows the norms
    // stored with these bands.
    row.seMean = norm(profile.se.norms[scale][kMeanColumn]);
    row.seDeviation = norm(profile.se.norms[scale][kDeviationColumn]);
    row.feMean = norm(profile.fe.norms[scale][kMeanColumn]);
    row.feDeviation = norm(profile.fe.norms[scale][kDeviationColumn]);
  }
  for (int item = 1; item <= kItemCount; ++item) {
    report.items[item] = {labels.items[item], profile.se.values[item], profile.fe.values[item]};
  }
  return report;
}

// The labels, sources and decimal symbol are read at the time of the call, so the globals must
// still describe the profile passed in.
ProfileReport BuildProfileReport(const ProfileResult& profile, std::string createdAt) {
  return BuildProfileReport(profile, {.items = ITEMTEXTE, .scales = SKALENNAMEN},
                            {.answers = SourceOfAnswers(), .normFile = NormFileOfTable()},
                            NUMBERSYMBOLS.decimal, std::move(createdAt));
}

std::string SourcesLineOf(const ProfileReport& report) {
  const ReportSources& sources = report.sources;
  std::string line =
      sources.answers ? AnswersLine(*sources.answers) : std::string("Profil nicht aus einer Datei");
  line += ", ";
  line += sources.normFile ? "Normtabelle: " + *sources.normFile : std::string("ohne Normtabelle");
  return line;
}

std::string PersonNameOf(const ReportSources& sources) {
  if (!sources.answers) {
    return {};
  }
  const AnswerSource& answers = *sources.answers;
  if (!answers.id.empty()) {
    return answers.id;
  }
  // value_or returns a new string; binding it to a const reference keeps it alive until the
  // function ends. Without a profile file it is empty, and so is the name.
  const std::string& file = answers.profileFile.value_or(std::string());
  const std::size_t suffix = file.rfind('.');
  // Only the last suffix is cut: p017.txt gives p017, and a.b.txt gives a.b. A name whose only
  // point comes first, such as .txt, stays whole, since cutting it would leave nothing.
  return suffix == std::string::npos || suffix == 0 ? file : file.substr(0, suffix);
}

std::string DifferenceSummaryOf(const ProfileReport& report, int firstItemPage) {
  int compared = 0;
  int differing = 0;
  int farApart = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    compared += report.items[item].Compared() ? 1 : 0;
    const ItemDifference difference = report.items[item].Difference();
    differing += difference != ItemDifference::None ? 1 : 0;
    farApart += difference == ItemDifference::TwoOrMoreSteps ? 1 : 0;
  }
  std::string summary =
      "Unterschiedlich beantwortet: " + Count(differing) + " von " + Count(compared) + " Items";
  // Without a difference the sentence ends after the counts and does not point to the item table.
  // With 5 items differing, 2 of them far apart, it goes on with: davon 2 um zwei oder mehr
  // Stufen.
  if (differing > 0) {
    summary += farApart == 0 ? ", alle um eine Stufe"
                             : ", davon " + Count(farApart) + " um zwei oder mehr Stufen";
    summary += "; markiert in der Tabelle \u201E" + std::string(kItemTableTitle) +
               "\u201C ab Seite " + Count(firstItemPage);
  }
  return summary + ".";
}

std::string AnswerValueLegend() {
  std::string legend = "Werte: ";
  // Counts down, so the highest value comes first; value 1 ends the list and gets no comma.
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
    // Only collected here and worded after the loop, so that two sheets without norms share one
    // note, the last in the list.
    if (gaps.withoutNorms) {
      withoutNorms.push_back(SheetName(assessment));
    }
  }
  // BuildProfileReport sets neither raters nor proratedUpTo; these notes appear only when a caller
  // has filled them in afterwards.
  if (report.raters) {
    notes.insert(notes.end(), report.raters->unused.begin(), report.raters->unused.end());
  }
  if (report.proratedUpTo) {
    notes.push_back(ProratingRuleText(*report.proratedUpTo));
  }
  if (!withoutNorms.empty()) {
    // kAssessments has two entries, so front and back cover both sheets.
    std::string sheets = withoutNorms.front();
    if (withoutNorms.size() > 1) {
      sheets += " und " + withoutNorms.back();
    }
    notes.push_back("B\u00e4nder ohne Normtabelle (" + sheets + ")");
  }
  return notes;
}

std::string ProratingRuleText(int maxMissing) {
  // Zero needs its own sentence: nothing is prorated then, and a single missing answer already
  // costs the scale its sum.
  if (maxMissing == 0) {
    return "Nicht hochgerechnet: eine Skala mit einem Item ohne Antwort bleibt ohne Summe und "
           "Band.";
  }
  return "Hochgerechnet: eine Skala mit h\u00f6chstens " + ItemCountText(maxMissing) +
         " ohne Antwort erh\u00e4lt als Summe das Mittel ihrer beantworteten Items mal die Zahl "
         "ihrer Items, mit mehr keine Summe; verglichen werden die in beiden Einsch\u00e4tzungen "
         "beantworteten Items.";
}

std::string ItemCountText(int count) {
  return Count(count) + (count == 1 ? " Item" : " Items");
}

std::string ItemListText(const std::vector<int>& items) {
  constexpr std::size_t kShortestRange = 3;
  std::string text;
  // Expects ascending items without duplicates, since a run continues only while the next item is
  // exactly one higher. The items 3, 4, 5 and 9 become 3–5, 9, while a run of two such as 7 and 8
  // stays 7, 8. An empty list gives an empty text.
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
