// Compiled with the include roots of tiral-score: the group readers below it are there to use.
#include "groups/exit_status.h"
#include "groups/group_input.h"

int ScoreSeesGroups() {
  return kExitUnusable;
}
