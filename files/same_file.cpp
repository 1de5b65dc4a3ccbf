#include "files/same_file.h"

#include "files/ascii_case.h"

#include <filesystem>
#include <system_error>

#include "system/utf8_path.h"

namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

// The path with its existing folders resolved (links included) and `.` and `..` taken out.
std::string PlaceOf(const fs::path& path) {
  std::error_code error;
  fs::path place = fs::absolute(path, error);
  if (error) {
    place = path;
  }
  const fs::path resolved = fs::weakly_canonical(place, error);
  std::string text = TextOf((error ? place : resolved).lexically_normal());
#ifdef _WIN32
  // NTFS tells no names apart by the case of ASCII letters; the names this matters for are
  // typed ones such as "Bericht.csv" and "bericht.csv".
  for (char& letter : text) {
    letter = AsciiLower(letter);
  }
#endif
  return text;
}

}  // namespace

bool SameFile(const std::string& first, const std::string& second) {
  const fs::path one = PathOf(first);
  const fs::path other = PathOf(second);
  const bool oneExists = Exists(one);
  const bool otherExists = Exists(other);
  if (oneExists && otherExists) {
    std::error_code error;
    const bool same = fs::equivalent(one, other, error);
    if (!error) {
      return same;
    }
  } else if (oneExists != otherExists) {
    return false;
  }
  return PlaceOf(one) == PlaceOf(other);
}
