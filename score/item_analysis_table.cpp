/*
 * Builds the item analysis as one CSV text in memory: the header, then each scale's row followed
 * by the rows of its items, in the order of the figures. Rows are put together field by field, and
 * Note comes last because it also ends the row. Header, Scale and Item have to agree on the
 * columns, 14 with raters and 12 without, so a new column needs a change in all three.
 */
#include "score/item_analysis_table.h"

#include <optional>
#include <string_view>

#include "model/number_text.h"
#include "score/result_rows.h"
#include "system/platform.h"
#include "tables/csv_field.h"

namespace {

class ItemAnalysisText {
 public:
  ItemAnalysisText(char delimiter, bool raters) : delimiter_(delimiter), raters_(raters) {}

  void Header() {
    bool first = true;
    for (const char* name :
         {"assessment", "scale", "items", "n", "alpha", "mean_inter_item_r", "item", "item_mean",
          "item_sd", "corrected_item_total_r", "alpha_if_deleted", "icc1", "icc1k", "note"}) {
      if (!raters_ && std::string_view(name).starts_with("icc")) {
        continue;
      }
      if (!first) {
        text_ += delimiter_;
      }
      text_ += name;
      first = false;
    }
    text_ += kRowEnd;
  }

  void Scale(const ScaleReliability& scale) {
    Start(scale);
    Next(std::to_string(scale.items));
    Next(std::to_string(scale.count));
    Real(scale.alpha);
    Real(scale.meanInterItem);
    // Columns 7 to 11, item to alpha_if_deleted, belong to the items; left out here, icc1 and note
    // would slide to the left.
    for (int empty = 0; empty < 5; ++empty) {
      Next({});
    }
    if (!raters_) {
      Note(scale.note.english);
      return;
    }
    // SE rows have no ICC, but keep its two columns empty to stay as wide as the FE rows.
    if (scale.assessment == Assessment::SE) {
      Next({});
      Next({});
      Note(scale.note.english);
      return;
    }
    Real(scale.icc.single);
    Real(scale.icc.average);
    const std::string& alpha = scale.note.english;
    const std::string& icc = scale.icc.note.english;
    // "; " stands only between two notes; if either is empty, the sum is simply the other one.
    Note(alpha.empty() || icc.empty() ? alpha + icc : alpha + "; " + icc);
  }

  void Item(const ScaleReliability& scale, const ItemReliability& item) {
    Start(scale);
    for (int empty = 0; empty < 4; ++empty) {
      Next({});
    }
    Next(std::to_string(item.item));
    Real(item.mean);
    Real(item.deviation);
    Real(item.correctedItemTotal);
    Real(item.alphaIfDeleted);
    if (raters_) {
      Next({});
      Next({});
    }
    Note(item.note);
  }

  std::string Take() { return std::move(text_); }

 private:
  void Start(const ScaleReliability& scale) {
    text_ += scale.assessment == Assessment::SE ? "SE" : "FE";
    Next(std::to_string(scale.scale));
  }
  // Writes the field unquoted, which suits numbers and empty fields; free text goes through Note.
  void Next(std::string_view field) {
    text_ += delimiter_;
    text_ += field;
  }
  void Real(const std::optional<double>& value) {
    text_ += delimiter_;
    if (value) {
      text_ += FormatShortestReal(*value, TableDecimalSymbol(delimiter_), buffer_);
    }
  }
  void Note(std::string_view note) {
    text_ += delimiter_;
    AppendCsvField(text_, note, delimiter_);
    text_ += kRowEnd;
  }

  char delimiter_;
  bool raters_;
  std::string text_;
  ShortestRealBuffer buffer_{};
};

}  // namespace

std::string ItemAnalysisTableText(const ItemAnalysisFigures& figures, char delimiter, bool raters) {
  ItemAnalysisText text(delimiter, raters);
  text.Header();
  for (const ScaleReliability& scale : figures) {
    text.Scale(scale);
    for (const ItemReliability& item : scale.itemFigures) {
      text.Item(scale, item);
    }
  }
  return text.Take();
}
