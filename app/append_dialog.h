#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/assessment.h"
#include "tables/sheet_row.h"

class QWidget;

// What the dialog "An Tabelle anhängen" is shown with: the sheet, how much of it is answered,
// the table it goes to (with what ReadSheetTable found in it), the perspective written last, and
// the row appended last.
struct AppendRequest {
  Assessment assessment = Assessment::FE;
  // The items without an answer, in order.
  std::vector<int> unanswered;
  std::string table;
  SheetTable shape;
  std::string perspective;
  // "T05, Zeile 12": the row appended last to this sheet's table; empty before the first.
  QString lastRow;
  // Chooses another table, read as ReadSheetTable reads it; nothing when the operator
  // cancelled. Raises TiralError for a table the sheet cannot be appended to.
  std::function<std::optional<std::pair<std::string, SheetTable>>()> chooseTable;
};

// What the operator chose: the table, the id and, for the FE sheet, the perspective.
struct AppendChoice {
  std::string table;
  std::string id;
  std::string perspective;

  bool operator==(const AppendChoice&) const = default;
};

// The dialog "An Tabelle anhängen": the sheet and its answered items, the table (another one
// chosen with "Andere Tabelle…"), the id, and on the FE sheet the rater's perspective, taken
// from those the table names or typed. Works by keyboard alone for one paper sheet after the
// other: it opens on the id, with the perspective of the last row, and Return appends.
// "Anhängen" waits for an id, and for a perspective where the table has a column for it.
class AppendChooser {
 public:
  // Shows the dialog; nothing when the operator cancelled.
  static std::optional<AppendChoice> Choose(QWidget* parent, const AppendRequest& request);

  // Test hooks: a queued answer stands for the operator's choice (or a cancel); the dialog is
  // not shown for it. The requests the dialog was asked with, oldest first.
  static void SetNextChoice(std::optional<AppendChoice> choice);
  static int PendingChoices();
  static QList<AppendRequest> TakeRequests();
  static void ResetHooks();
};
