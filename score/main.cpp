/*
 * Passes the program's arguments to RunScore and returns its result as the exit status.
 */
#include "files/program_arguments.h"
#include "score/score_run.h"

int main(int argc, char** argv) {
  return RunScore(ProgramArguments(argc, argv));
}
