#include <string>
#include <vector>

#include "score/score_run.h"

int main(int argc, char** argv) {
  return RunScore(std::vector<std::string>(argv + 1, argv + argc));
}
