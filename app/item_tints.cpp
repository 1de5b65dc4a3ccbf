#include "app/item_tints.h"

#include <QTableWidgetItem>

#include "app/string_grid.h"
#include "model/globals.h"

void TintItemRows(StringGrid& StringGridPSEFE) {
  // Items count from 1 and serve as row numbers, so row 0 is never touched.
  for (int item = 1; item <= kItemCount; ++item) {
    const QColor tint = TintOf(DifferenceOf(SEINT[item], FEINT[item]));
    for (int column = 0; column < StringGridPSEFE.columnCount(); ++column) {
      QTableWidgetItem* cell = StringGridPSEFE.item(item, column);
      if (cell == nullptr) {
        if (!tint.isValid()) {
          continue;
        }
        // An empty cell (no wording loaded) is tinted too, so the row reads as one.
        cell = new QTableWidgetItem;
        StringGridPSEFE.setItem(item, column, cell);
      }
      // The empty brush removes a tint left by an earlier call.
      cell->setBackground(tint.isValid() ? QBrush(tint) : QBrush());
    }
  }
}
