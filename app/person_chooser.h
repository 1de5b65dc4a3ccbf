#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "files/text_decoder.h"
#include "inputs/input_options.h"

class QWidget;

// What the operator chose in the dialog that opens a person from a table.
struct PersonChoice {
  // The column the ids are in; nothing for the table's first column.
  std::optional<std::string> idColumn;
  std::string id;
  TextEncoding encoding = TextEncoding::Utf8;

  bool operator==(const PersonChoice&) const = default;
};

// The dialog "Person aus Tabelle öffnen": the ids of a table's persons in a list with a filter
// field above it, the table's encoding (Windows-1252 chosen at first for a table that is not
// UTF-8, as Windows programs save CSV), and where the table has other columns than the answers,
// a choice of the column that holds the ids. Works by keyboard alone: typing filters, the arrow
// keys move in the list from the filter field, Return opens the person selected.
class PersonChooser {
 public:
  // Shows the dialog for the table; nothing when the operator cancelled. Raises TiralError
  // when the table cannot be used.
  static std::optional<PersonChoice> Choose(QWidget* parent, const std::string& tablePath);
  // The same dialog for a person with several raters (--raters): it lists the person's raters,
  // each with its perspective and line, in the order of the table. The number of the rater
  // chosen (from 1, as ReadRater takes it); nothing when the operator cancelled. Raises
  // TiralError as ListRaters does.
  static std::optional<int> ChooseRater(QWidget* parent, const InputOptions& tables,
                                        const std::string& id);

  // Test hooks: a queued answer stands for the operator's choice (or a cancel); the dialog is
  // not shown for it.
  static void SetNextChoice(std::optional<PersonChoice> choice);
  static int PendingChoices();
  static void SetNextRater(std::optional<int> rater);
  static int PendingRaters();
  static QList<std::optional<PersonChoice>> TakePendingChoices();
  static void ResetHooks();
};
