/*
 * Cuts a path after its last separator; a path without one comes back whole, and "dir/" gives an
 * empty name.
 */
#include "model/file_name.h"

#include <string_view>

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/:";
#else
constexpr std::string_view kSeparators = "/";
#endif

}  // namespace

std::string FileNameOf(const std::string& path) {
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string::npos ? path : path.substr(separator + 1);
}
