#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "score/score_run.h"

int main(int argc, char** argv) {
  const std::span<char*> all(argv, static_cast<std::size_t>(argc));
  return RunScore(std::vector<std::string>(all.begin() + 1, all.end()));
}
