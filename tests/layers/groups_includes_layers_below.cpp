// Compiled with the include roots of the group layer: the layers below are there to use.
#include "cli/exit_status.h"
#include "inputs/input_persons.h"
#include "statistics/group_summary.h"
#include "tables/answer_table.h"

int GroupsSeeLayersBelow() {
  return kExitUnusable;
}
