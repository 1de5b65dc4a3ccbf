/*
 * Turns the CSV name of a column into the SPSS variable that will hold it. SavColumnOf chooses by
 * table which lookups run: Find searches the fixed lists, while ScaleColumn, StandardScoreColumn
 * and ChangeColumn take apart names that end in a scale number, which NumberAfter reads. An empty
 * optional means that a lookup does not know the name, so the next may try, and a name unknown to
 * them all becomes a nominal text. Nothing is kept between calls; the scale names are only read
 * for the labels.
 */
#include "score/sav_columns.h"

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "model/assessment.h"

namespace {

// `text` decides how SavRows::Cell stores a field: a text goes in as it is, anything else must be
// empty or parse as a number. A column of words marked false would therefore stop the run at its
// first filled field.
struct Known {
  std::string_view name;
  std::string_view label;
  bool text;
  SavMeasure measure;
  int decimals;
};

// The SPSS measurement level, not one of the questionnaire's scales.
constexpr SavMeasure kNominal = SavMeasure::Nominal;
constexpr SavMeasure kScale = SavMeasure::Scale;

// Columns of the scored tables; the scales' own columns are made from their names below.
constexpr std::array kScoredColumns{
    Known{"source", "Quelle (Profildatei oder Kennung)", true, kNominal, 0},
    Known{"perspective", "Perspektive der Beurteiler", true, kNominal, 0},
    Known{"n_raters", "Anzahl gezählter Beurteiler", false, kScale, 0},
    Known{"r", "Korrelation der Skalensummen (r)", false, kScale, 2},
    Known{"r_text", "Korrelation, wie das Fenster sie zeigt", true, kNominal, 0},
    Known{"r_means", "Korrelation der Skalenmittel (r_means)", false, kScale, 2},
    Known{"r_means_text", "Korrelation der Skalenmittel, auf zwei Stellen", true, kNominal, 0},
    Known{"agreement_percent", "Übereinstimmung der Antworten in Prozent", false, kScale, 0},
    Known{"items_differing", "Items mit verschiedener Antwort", false, kScale, 0},
    Known{"items_with_gap", "Items mit Abstand von einer Stufe oder mehr", false, kScale, 0},
    Known{"se_missing", "Selbsteinschätzung: unbeantwortete Items", false, kScale, 0},
    Known{"fe_missing", "Fremdeinschätzung: unbeantwortete Items", false, kScale, 0},
    Known{"prorated", "Hochgerechnete Skalen", true, kNominal, 0},
    Known{"withheld", "Zurückgehaltene Perspektiven", true, kNominal, 0},
    Known{"error", "Fehler", true, kNominal, 0},
    Known{"norm_group", "Normgruppe", true, kNominal, 0},
    Known{"pr_from", "Prozentrang aus (distribution: Normstichprobe, normal: Normalverteilung)",
          true, kNominal, 0},
    Known{"r_t", "Korrelation der T-Werte (r_t)", false, kScale, 2},
    Known{"note", "Hinweis", true, kNominal, 0},
};

// The band_ counts are not listed here, because SavColumnOf builds them from their number.
constexpr std::array kSummaryColumns{
    Known{"figure", "Kennwert", true, kNominal, 0},
    Known{"n", "Anzahl Profile", false, kScale, 0},
    Known{"mean", "Mittelwert", false, kScale, 2},
    Known{"sd", "Standardabweichung", false, kScale, 2},
    Known{"median", "Median", false, kScale, 2},
    Known{"min", "Minimum", false, kScale, 2},
    Known{"max", "Maximum", false, kScale, 2},
};

// `scale` and `item` hold numbers but are nominal, since the number only identifies and has no
// size to average.
constexpr std::array kItemAnalysisColumns{
    Known{"assessment", "Einschätzung (SE oder FE)", true, kNominal, 0},
    Known{"scale", "Skala", false, kNominal, 0},
    Known{"items", "Anzahl Items der Skala", false, kScale, 0},
    Known{"n", "Anzahl Antwortbögen", false, kScale, 0},
    Known{"alpha", "Cronbachs Alpha", false, kScale, 2},
    Known{"mean_inter_item_r", "Mittlere Inter-Item-Korrelation", false, kScale, 2},
    Known{"item", "Item", false, kNominal, 0},
    Known{"item_mean", "Mittelwert des Items", false, kScale, 2},
    Known{"item_sd", "Standardabweichung des Items", false, kScale, 2},
    Known{"corrected_item_total_r", "Korrigierte Item-Skala-Korrelation", false, kScale, 2},
    Known{"alpha_if_deleted", "Cronbachs Alpha ohne das Item", false, kScale, 2},
    Known{"icc1", "ICC(1): Zuverlässigkeit der Summe eines Beurteilers", false, kScale, 2},
    Known{"icc1k", "ICC(1,k): Zuverlässigkeit des Mittels der Beurteiler", false, kScale, 2},
    Known{"note", "Hinweis", true, kNominal, 0},
};

// Only the columns without a scale number stand here; names such as se_earlier_3 are resolved by
// ChangeColumn.
constexpr std::array kChangeColumns{
    Known{"source", "Quelle (Profildatei oder Kennung)", true, kNominal, 0},
    Known{"r_earlier", "Korrelation der Skalensummen (r), früher", false, kScale, 2},
    Known{"r_later", "Korrelation der Skalensummen (r), später", false, kScale, 2},
    Known{"agreement_earlier", "Übereinstimmung der Antworten in Prozent, früher", false, kScale,
          0},
    Known{"agreement_later", "Übereinstimmung der Antworten in Prozent, später", false, kScale, 0},
    Known{"norm_group", "Normgruppe", true, kNominal, 0},
    Known{"error", "Fehler", true, kNominal, 0},
};

// The scale is a column of its own in this table, so its names carry no number and the list alone
// is enough.
constexpr std::array kChangeSummaryColumns{
    Known{"assessment", "Einschätzung (SE oder FE)", true, kNominal, 0},
    Known{"scale", "Skala", false, kNominal, 0},
    Known{"n", "Anzahl Personen mit Veränderung", false, kScale, 0},
    Known{"mean_change", "Mittlere Veränderung", false, kScale, 2},
    Known{"sd_change", "Standardabweichung der Veränderung", false, kScale, 2},
    Known{"d_z", "Effektstärke d_z", false, kScale, 2},
    Known{"reliably_higher", "Anzahl verlässlich höher", false, kScale, 0},
    Known{"unchanged", "Anzahl ohne verlässliche Veränderung", false, kScale, 0},
    Known{"reliably_lower", "Anzahl verlässlich niedriger", false, kScale, 0},
};

// Copies the views into strings the column owns. Value labels stay empty, so columns that need
// them are built elsewhere.
SavColumn ColumnOf(const Known& known) {
  return {.name = std::string(known.name),
          .label = std::string(known.label),
          .text = known.text,
          .measure = known.measure,
          .decimals = known.decimals};
}

// The length is a template parameter so that lists of different sizes share one search. The whole
// name must match, case included.
template <std::size_t N>
std::optional<SavColumn> Find(const std::array<Known, N>& columns, std::string_view name) {
  for (const Known& known : columns) {
    if (known.name == name) {
      return ColumnOf(known);
    }
  }
  return std::nullopt;
}

// The number after `prefix` when the name is the prefix and a number 1..last, else 0.
int NumberAfter(std::string_view name, std::string_view prefix, int last) {
  if (!name.starts_with(prefix)) {
    return 0;
  }
  const std::string_view digits = name.substr(prefix.size());
  int number = 0;
  // from_chars stops at the first character that is no digit and still reports success, hence the
  // check of `end` below. With the prefix "se_sum_", "se_sum_3" gives 3, but "se_sum_3x" stops
  // before the x and gives 0. An empty rest or a number too large for int sets `error` and gives 0
  // too.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  const bool whole = error == std::errc{} && end == digits.data() + digits.size();
  return whole && number >= 1 && number <= last ? number : 0;
}

// The keys are doubles because the band variable is numeric; they run from 1 to kBandCount, the
// range NumberAfter also accepts for bands.
std::vector<std::pair<double, std::string>> BandLabels() {
  std::vector<std::pair<double, std::string>> labels;
  for (int band = 1; band <= kBandCount; ++band) {
    labels.emplace_back(band, "Band " + std::to_string(band));
  }
  return labels;
}

// `scale` is the number from the column name, counted from 1, and indexes the names directly.
// Without names, or with an empty one for this scale, 3 gives "Skala 3".
std::string ScaleText(const ScaleNames* scales, int scale) {
  const bool named = scales != nullptr && !(*scales)[scale].empty();
  return named ? (*scales)[scale] : "Skala " + std::to_string(scale);
}

// The standard scores' scale columns: se_t_3, fe_pr_3, se_ci_low_3, diff_critical_3.
std::optional<SavColumn> StandardScoreColumn(ScoreTable table, std::string_view name,
                                             const ScaleNames* scales) {
  struct Labelled {
    std::string_view prefix;
    std::string_view label;
  };
  // The order is free although "diff_" begins the other two prefixes: for "diff_critical_3" it
  // leaves "critical_3", which NumberAfter rejects.
  constexpr std::array kDifferences{
      Labelled{"diff_critical_", "Kritische Differenz SE - FE: "},
      Labelled{"diff_significant_", "Differenz SE - FE bedeutsam: "},
      Labelled{"diff_", "Differenz SE - FE: "},
  };
  for (const Labelled& figure : kDifferences) {
    if (const int scale = NumberAfter(name, figure.prefix, kScaleCount); scale != 0) {
      SavColumn column{.name = std::string(name),
                       .label = std::string(figure.label) + ScaleText(scales, scale),
                       .decimals = 2};
      // This figure is a yes or no stored as 1 or 0, so it gets value labels and no decimals
      // instead of the two set above.
      if (figure.prefix == "diff_significant_") {
        column.measure = SavMeasure::Nominal;
        column.decimals = 0;
        column.valueLabels = {{0, "nein"}, {1, "ja"}};
      }
      return column;
    }
  }
  constexpr std::array kSheetFigures{
      Labelled{"t_", "T-Wert "},
      Labelled{"pr_", "Prozentrang "},
      Labelled{"ci_low_", "Konfidenzintervall, untere Grenze "},
      Labelled{"ci_high_", "Konfidenzintervall, obere Grenze "},
  };
  for (const std::string_view sheet : {"se", "fe"}) {
    for (const Labelled& figure : kSheetFigures) {
      // Joins sheet and figure into the full prefix, so "fe_ci_low_3" is tested against
      // "fe_ci_low_" and yields 3. Zero can mean no match because scales start at 1.
      const int scale =
          NumberAfter(name, std::string(sheet) + "_" + std::string(figure.prefix), kScaleCount);
      if (scale == 0) {
        continue;
      }
      std::string assessment = sheet == "se" ? "Selbsteinschätzung" : "Fremdeinschätzung";
      // Outside the Profiles table the fe figures are labelled as the mean of the raters; the same
      // column name thus gets a different label by table.
      if (sheet == "fe" && table != ScoreTable::Profiles) {
        assessment += " (Mittel der Beurteiler)";
      }
      return SavColumn{
          .name = std::string(name),
          .label = assessment + ": " + std::string(figure.label) + ScaleText(scales, scale),
          .decimals = 2};
    }
  }
  return std::nullopt;
}

// The scale columns: se_sum_3, fe_band_3, fe_min_3, fe_max_3, rwg_3.
std::optional<SavColumn> ScaleColumn(ScoreTable table, std::string_view name,
                                     const ScaleNames* scales) {
  // None of these prefixes occurs among the figures below, so trying the standard scores first
  // takes no name away from them.
  if (std::optional<SavColumn> column = StandardScoreColumn(table, name, scales)) {
    return column;
  }
  if (const int scale = NumberAfter(name, "rwg_", kScaleCount); scale != 0) {
    return SavColumn{.name = std::string(name),
                     .label = "Übereinstimmung der Beurteiler (rwg): " + ScaleText(scales, scale),
                     .decimals = 2};
  }
  for (const std::string_view sheet : {"se", "fe"}) {
    for (const std::string_view figure : {"sum", "band", "min", "max", "n"}) {
      const int scale =
          NumberAfter(name, std::string(sheet) + "_" + std::string(figure) + "_", kScaleCount);
      if (scale == 0) {
        continue;
      }
      const bool named = scales != nullptr && !(*scales)[scale].empty();
      const std::string scaleText = ScaleText(scales, scale);
      // Decides both the label's addition and the decimals of the sum: a mean of raters can be
      // fractional and shows two places.
      const bool raters = sheet == "fe" && table != ScoreTable::Profiles;
      std::string assessment = sheet == "se" ? "Selbsteinschätzung" : "Fremdeinschätzung";
      if (raters) {
        assessment += " (Mittel der Beurteiler)";
      }
      SavColumn column{.name = std::string(name)};
      if (figure == "sum") {
        column.label = assessment + ": ";
        // A scale's own name stands alone, while an unnamed one needs the word before it: scale 3
        // without a name reads "Selbsteinschätzung: Summe Skala 3".
        column.label += named ? scaleText : "Summe " + scaleText;
        column.decimals = raters ? 2 : 0;
      } else if (figure == "band") {
        column.label = assessment + ": Band ";
        column.label += scaleText;
        // Bands have an order but no fixed distance, hence ordinal, with a label for each value.
        column.measure = SavMeasure::Ordinal;
        column.valueLabels = BandLabels();
      } else if (figure == "n") {
        column.label = "Anzahl Beurteiler mit Summe: " + scaleText;
      } else {
        // Only "min" and "max" get here. A figure added to the loop above needs its own branch, or
        // it would be labelled as the highest sum.
        column.label = figure == "min" ? "Niedrigste" : "Höchste";
        column.label += " Summe eines Beurteilers: ";
        column.label += scaleText;
      }
      return column;
    }
  }
  return std::nullopt;
}

// The scale columns of a comparison: se_earlier_3, fe_rci_3, ...
std::optional<SavColumn> ChangeColumn(std::string_view name, const ScaleNames* scales) {
  struct Figure {
    std::string_view name;
    std::string_view label;
    int decimals;
  };
  // `name` is the middle part of the column name: "fe" and "rci" make the prefix "fe_rci_", so
  // "fe_rci_3" is the index for scale 3.
  constexpr std::array kFigures{Figure{"earlier", "Summe früher", 2},
                                Figure{"later", "Summe später", 2},
                                Figure{"change", "Veränderung (später − früher)", 2},
                                Figure{"rci", "Reliable-Change-Index", 2},
                                Figure{"reliable", "Verlässliche Veränderung (1, 0, −1)", 0}};
  for (const std::string_view sheet : {"se", "fe"}) {
    for (const Figure& figure : kFigures) {
      const int scale =
          NumberAfter(name, std::string(sheet) + "_" + std::string(figure.name) + "_", kScaleCount);
      if (scale == 0) {
        continue;
      }
      std::string label = sheet == "se" ? "Selbsteinschätzung" : "Fremdeinschätzung";
      label += ": " + std::string(figure.label) + ", " + ScaleText(scales, scale);
      return SavColumn{.name = std::string(name),
                       .label = label,
                       .measure = figure.name == "reliable" ? SavMeasure::Ordinal : kScale,
                       .decimals = figure.decimals};
    }
  }
  return std::nullopt;
}

}  // namespace

SavColumn SavColumnOf(ScoreTable table, std::string_view name, const ScaleNames* scales) {
  std::optional<SavColumn> column;
  // The table is needed because names repeat: `n` counts profiles in Summary, answer sheets in
  // ItemAnalysis and persons with a change in ChangeSummary.
  switch (table) {
    case ScoreTable::Summary:
      column = Find(kSummaryColumns, name);
      // No fixed summary column starts with "band_", so this never replaces one that Find has
      // found. "band_2" becomes "Anzahl Profile in Band 2".
      if (const int band = NumberAfter(name, "band_", kBandCount); band != 0) {
        column = SavColumn{.name = std::string(name),
                           .label = "Anzahl Profile in Band " + std::to_string(band)};
      }
      break;
    case ScoreTable::ItemAnalysis:
      column = Find(kItemAnalysisColumns, name);
      break;
    case ScoreTable::Change:
      // The numbered names go first and the fixed list fills in; the two do not overlap, as
      // "r_earlier" has neither a sheet prefix nor a number.
      column = ChangeColumn(name, scales);
      if (!column) {
        column = Find(kChangeColumns, name);
      }
      break;
    case ScoreTable::ChangeSummary:
      column = Find(kChangeSummaryColumns, name);
      break;
    // These three share their columns; `table` is passed on because the labels of the fe figures
    // depend on it.
    case ScoreTable::Profiles:
    case ScoreTable::Raters:
    case ScoreTable::Perspectives:
      column = ScaleColumn(table, name, scales);
      if (!column) {
        column = Find(kScoredColumns, name);
      }
      break;
  }
  // Text is the fallback that takes any content: SavRows::Cell does not parse it, so an unknown
  // column cannot fail as "no number". After this the optional is filled, which the return relies
  // on.
  if (!column) {
    column = SavColumn{.name = std::string(name), .text = true, .measure = kNominal};
  }
  return *column;
}
