// Compiled with the include roots of tiral-score: the layers below it are there to use.
#include "cli/exit_status.h"
#include "groups/person_scoring.h"

int ScoreSeesGroups() {
  return kExitUnusable;
}
