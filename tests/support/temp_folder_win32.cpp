#include <windows.h>

#include <cstdlib>
#include <random>

#include "support/temp_folder.h"

// Windows has no mkdtemp: a random name, tried until one is new.
std::string MakeTempFolder() {
  std::random_device random;
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name =
        "tiral-test-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(random());
    if (std::filesystem::create_directory(base / name)) {
      return TextOf(base / name);
    }
  }
  std::abort();
}
