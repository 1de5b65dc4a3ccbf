/*
 * mkdtemp creates the folder and replaces the X's inside pattern; a failure aborts.
 */
#include <unistd.h>

#include <cstdlib>

#include "support/temp_folder.h"

std::string MakeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tiral-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::abort();
  }
  return pattern;
}
