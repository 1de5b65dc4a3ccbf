#pragma once

#include <QColor>
#include <QFont>
#include <QStringList>
#include <vector>

#include "model/assessment.h"
#include "model/one_based_array.h"
#include "reports/profile_report_layout.h"

class ProfileCanvas;
struct ProfileReport;

// The items one page of the table holds.
struct ItemPage {
  int firstItem;
  int lastItem;
};

// The person report's table of the items, on the pages after the first: number, wording, SE,
// FE and their difference; with several raters: number, wording, SE, the others' mean, each
// perspective's, and the gap. Laid out onto as many pages as the wordings need when made, then
// drawn page by page, each under its title and the legend.
class ItemPages {
 public:
  ItemPages(ProfileCanvas& canvas, const ProfileReport& report);

  const std::vector<ItemPage>& Pages() const { return pages_; }
  void Paint(const ItemPage& page, bool first);

 private:
  // The cells of an item's row, its tint (invalid for none) and whether its values are bold.
  struct ItemRow {
    QStringList cells;
    QColor tint;
    bool bold = false;
  };

  double ItemTableTop() const;
  std::vector<TableColumn> ItemColumns() const;
  ItemRow ItemRowOf(int item) const;
  double ItemRowHeight(int item, double wordingWidth) const;
  std::vector<ItemPage> PaginateItems();
  void PaintLegendSwatch(double x, double y, const QColor& tint, const QString& caption);
  void PaintItemLegend(double y);
  void PaintPerspectiveLegend(double y);
  void PaintItemTableHeader(const std::vector<TableColumn>& columns);
  void PaintItemRow(int item, double y, const std::vector<TableColumn>& columns);
  QFont GapFont(double width) const;

  ProfileCanvas& canvas_;
  const ProfileReport& report_;
  OneBasedArray<double, kItemCount> rowHeights_{};
  std::vector<ItemPage> pages_;
};
