/*
 * Hands the command line to RunScore and returns its exit status.
 */
#include "score/score_run.h"
#include "system/program_arguments.h"

int main(int argc, char** argv) {
  return RunScore(ProgramArguments(argc, argv));
}
