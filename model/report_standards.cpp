/*
 * Turns the calculated standard scores into the strings the printed profile shows, and words the
 * German sentences that go with them. AddStandards leads one Writer through the scales; it formats
 * the figures and gathers the reasons for those that are dashes, which are taken from it only
 * after the last scale. The sentence functions work from the finished ReportStandards alone, so
 * they have to come after it.
 */
#include "model/report_standards.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "model/number_text.h"
#include "model/profile_report.h"

namespace {

constexpr std::string_view kDash = "\u2013";
constexpr std::string_view kMinus = "\u2212";

// A typographic minus for a negative figure, as the report writes differences.
std::string Signed(std::string text) {
  if (!text.empty() && text.front() == '-') {
    // The typographic minus takes several bytes in UTF-8, so it replaces the one hyphen as a
    // string and the text grows.
    text.replace(0, 1, kMinus);
  }
  return text;
}

// Formats figures and remembers why some are missing. One writer has to serve the whole report: it
// drops repeated reasons only among those it has itself seen, and the order of the calls becomes
// the order of the list.
class Writer {
 public:
  explicit Writer(char decimalSymbol) : decimal_(decimalSymbol) {}

  std::string OneDecimal(const NormFigure& figure) {
    return figure.Has() ? Signed(FormatOneDecimal(*figure.value, decimal_)) : Dash(figure.why);
  }
  std::string TwoDecimals(const NormFigure& figure) {
    return figure.Has() ? Signed(FormatAtMostTwoDecimals(*figure.value, decimal_))
                        : Dash(figure.why);
  }
  // "+3", "−2,5", "0".
  std::string Difference(const NormFigure& figure) {
    const std::string text = TwoDecimals(figure);
    // Only a positive value needs a sign added here; a negative one already has its minus from
    // TwoDecimals, and a dash stays bare.
    return figure.Has() && *figure.value > 0.0 ? "+" + text : text;
  }
  std::string Dash(NoFigure why) {
    const std::string reason = ReasonOf(why).german;
    // A kind without a German text still gives a dash but adds nothing to the list.
    if (!reason.empty() && std::find(reasons_.begin(), reasons_.end(), reason) == reasons_.end()) {
      reasons_.push_back(reason);
    }
    return std::string(kDash);
  }
  // Moves the list out of the writer, so call it once, after the last figure is formatted.
  std::vector<std::string> Reasons() { return std::move(reasons_); }

 private:
  char decimal_;
  std::vector<std::string> reasons_;
};

ReportStanding StandingOf(const ScaleStanding& standing, int scale, const NormRow& norms,
                          bool withoutNorms, Writer& writer) {
  ReportStanding shown;
  shown.t = writer.OneDecimal(standing.t);
  shown.pr = writer.OneDecimal(standing.pr);
  // The interval is shown whole or not at all: with either end missing, one dash stands for both
  // and the chart places keep their defaults.
  if (standing.ciLow.Has() && standing.ciHigh.Has()) {
    shown.interval =
        writer.OneDecimal(standing.ciLow) + std::string(kDash) + writer.OneDecimal(standing.ciHigh);
    shown.hasInterval = true;
    // The places are found from the figures themselves, not from the printed text, so rounding to
    // one decimal does not shift the interval on the chart.
    shown.lowPlace = PlaceOnChart(scale, *standing.ciLow.value, norms, withoutNorms);
    shown.highPlace = PlaceOnChart(scale, *standing.ciHigh.value, norms, withoutNorms);
  } else {
    shown.interval = writer.Dash(standing.ciLow.why);
  }
  return shown;
}

std::string VerdictOf(const ScaleDifference& difference, Writer& writer) {
  // An empty result means the comparison could not be made, which is different from one that found
  // no meaningful difference: the first prints a dash with its reason, the second "nein".
  if (!difference.significant) {
    return writer.Dash(difference.significantWhy);
  }
  if (!*difference.significant) {
    return std::string(kNotMeaningful);
  }
  // Reading the difference without a check relies on a significant result having one. The
  // difference is SE − FE, so a positive one means the self-rating is higher.
  return std::string(*difference.diff.value > 0.0 ? kMeaningfullyHigher : kMeaningfullyLower);
}

// "118–120", "120", or empty; the sizes the set gives of one assessment's scales.
std::string SizesOf(const ScaleNormsOfSheet& norms) {
  std::optional<std::uint64_t> lowest;
  std::optional<std::uint64_t> highest;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    if (const std::optional<std::uint64_t> n = norms[scale].n) {
      // Falling back on the size itself makes the first one found both lowest and highest. Sizes
      // 120, 118 and 120 end as 118 and 120; scales without a size are passed over.
      lowest = std::min(*n, lowest.value_or(*n));
      highest = std::max(*n, highest.value_or(*n));
    }
  }
  if (!lowest) {
    return {};
  }
  std::string text = std::to_string(*lowest);
  return *lowest == *highest ? text : text + std::string(kDash) + std::to_string(*highest);
}

std::string SampleSizeOf(const NormGroup& group) {
  const std::string se = SizesOf(group.se);
  const std::string fe = SizesOf(group.fe);
  if (se.empty() && fe.empty()) {
    return {};
  }
  // The printed texts are compared, so equal ranges are written once without naming the sheets. If
  // only SE has sizes, say 120, the line reads "n = 120 (SE), – (FE)".
  if (se == fe) {
    return "n = " + se;
  }
  std::string text = "n = ";
  text += se.empty() ? std::string(kDash) : se;
  text += " (SE), ";
  text += fe.empty() ? std::string(kDash) : fe;
  return text + " (FE)";
}

}  // namespace

bool CarriesReliability(const NormGroup& group) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // One reliability on either sheet is enough to show the whole table; figures that cannot be
    // found for other scales then become dashes.
    if (group.se[scale].reliability || group.fe[scale].reliability) {
      return true;
    }
  }
  return false;
}

void AddStandards(ProfileReport& report, const StandardScores& scores, const NormGroup& group,
                  const std::vector<std::string>& description, const NormRows& seNorms,
                  const NormRows& feNorms, char decimalSymbol) {
  if (!CarriesReliability(group)) {
    return;
  }
  Writer writer(decimalSymbol);
  // Whether the FE figures are a mean is read from the report's raters, and the loop below reads
  // its chartWithoutNorms, so both must be set before this call.
  ReportStandards standards{.confidence = FormatAtMostTwoDecimals(scores.confidence, decimalSymbol),
                            .ranksFrom = scores.RanksFrom(),
                            .scales = {},
                            .reasons = {},
                            .description = description,
                            .group = group.name,
                            .sampleSize = SampleSizeOf(group),
                            .feOfMean = report.raters.has_value()};
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ReportStandardScale& row = standards.scales[scale];
    // The order of these calls, SE before FE before the difference, settles the order in which the
    // reasons are listed under the table.
    row.se = StandingOf(scores.se[scale], scale, seNorms[scale], report.chartWithoutNorms, writer);
    row.fe = StandingOf(scores.fe[scale], scale, feNorms[scale], report.chartWithoutNorms, writer);
    const ScaleDifference& difference = scores.differences[scale];
    row.difference = writer.Difference(difference.diff);
    row.critical = writer.TwoDecimals(difference.critical);
    row.verdict = VerdictOf(difference, writer);
  }
  standards.reasons = writer.Reasons();
  report.standards = std::move(standards);
}

std::string NormSetLineOf(const ReportStandards& standards) {
  std::string line = "Normsatz";
  std::vector<std::string> parts;
  if (!standards.group.empty()) {
    parts.push_back("Gruppe \u201E" + standards.group + "\u201C");
  }
  // This part is added in either case, so the colon below is followed by something even for a set
  // without groups or sizes.
  parts.push_back(standards.sampleSize.empty()
                      ? std::string("ohne Angabe der Stichprobengr\u00f6\u00dfe")
                      : standards.sampleSize);
  line += ": ";
  for (std::size_t part = 0; part < parts.size(); ++part) {
    line += (part == 0 ? "" : ", ") + parts[part];
  }
  return line + "; Konfidenzintervalle und kritische Differenzen zu " + standards.confidence + " %";
}

std::string StandardsReadingOf(const ReportStandards& standards) {
  std::string text =
      "T-Wert: 50 + 10 \u00b7 (Summe \u2212 Mittelwert) / Std.-Abw. der Norm; Prozentrang: ";
  // An empty ranksFrom equals neither source and so reaches the last branch, the wording for a set
  // that mixes both.
  if (standards.ranksFrom == RankSource::Distribution) {
    text += "Anteil der Normstichprobe mit einer kleineren Summe, gleiche zur H\u00e4lfte";
  } else if (standards.ranksFrom == RankSource::Normal) {
    text += "aus der Normalverteilung mit Mittelwert und Std.-Abw. der Norm";
  } else {
    text +=
        "aus der Verteilung der Normstichprobe, wo der Normsatz sie gibt, sonst aus der "
        "Normalverteilung";
  }
  text += "; Konfidenzintervall: Summe \u00b1 z \u00b7 Messfehler (" + standards.confidence +
          " %), der Messfehler Std.-Abw. \u00b7 \u221a(1 \u2212 Reliabilit\u00e4t)";
  if (standards.feOfMean) {
    text += ", beim Mittel mehrerer Beurteilender Messfehler / \u221a(ihre Zahl)";
  }
  text += ".";
  if (!standards.reasons.empty()) {
    text += " Ohne Wert (\u2013): ";
    for (std::size_t reason = 0; reason < standards.reasons.size(); ++reason) {
      text += (reason == 0 ? "" : ", ") + standards.reasons[reason];
    }
    text += ".";
  }
  return text;
}

std::string MeaningfulReadingOf(const ReportStandards& standards) {
  return "Bedeutsam h\u00f6her oder niedriger im Selbstbild: Die Differenz ist gr\u00f6\u00dfer "
         "als die kritische Differenz, also gr\u00f6\u00dfer, als der Messfehler beider "
         "Einsch\u00e4tzungen sie bei " +
         standards.confidence + " % machen w\u00fcrde.";
}
