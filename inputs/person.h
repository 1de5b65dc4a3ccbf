#pragma once

#include <string>
#include <string_view>

#include "model/reason.h"
#include "model/tables.h"

// One person's answers as an input of a group yields them; valid until the next person is read.
struct Person {
  // What the person goes by: the id in a table, or the path of a profile file.
  std::string_view source;
  AnswerValues seValues;
  AnswerValues feValues;
  // Why the answers could not be read; empty when they were. `reason` is its kind.
  std::string error;
  Reason reason;
  // The lines of a table the person's answers start on: the row of a survey export, or of the
  // self-assessments (`line`) and the external assessments (`otherLine`) of two forms; 0 where
  // the person has no row.
  long line = 0;
  long otherLine = 0;
  // The text of the norm group column (--norm-group-column) of the person's row, without the
  // blanks around it; empty without such a column or row.
  std::string_view normGroup;
};
