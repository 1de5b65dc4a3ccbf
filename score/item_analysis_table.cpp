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
  explicit ItemAnalysisText(char delimiter) : delimiter_(delimiter) {}

  void Header() {
    bool first = true;
    for (const char* name :
         {"assessment", "scale", "items", "n", "alpha", "mean_inter_item_r", "item", "item_mean",
          "item_sd", "corrected_item_total_r", "alpha_if_deleted", "note"}) {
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
    for (int empty = 0; empty < 5; ++empty) {
      Next({});
    }
    Note(scale.note.english);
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
    Note(item.note);
  }

  std::string Take() { return std::move(text_); }

 private:
  void Start(const ScaleReliability& scale) {
    text_ += scale.assessment == Assessment::SE ? "SE" : "FE";
    Next(std::to_string(scale.scale));
  }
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
  std::string text_;
  ShortestRealBuffer buffer_{};
};

}  // namespace

std::string ItemAnalysisTableText(const ItemAnalysisFigures& figures, char delimiter) {
  ItemAnalysisText text(delimiter);
  text.Header();
  for (const ScaleReliability& scale : figures) {
    text.Scale(scale);
    for (const ItemReliability& item : scale.itemFigures) {
      text.Item(scale, item);
    }
  }
  return text.Take();
}
