#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/byte_input.h"

// A profile to score: the path of its file, or why a folder could not be listed.
struct ProfileSource {
  std::string path;
  std::string error;
};

// The profile files named on the command line, in order: a file as given; a folder as every
// regular file directly in it, in name order (bytes of the UTF-8 names); "-" as the paths on
// standard input, one per line (empty lines skipped, a CR before the LF dropped), read as
// they are needed.
class ProfileSources {
 public:
  // Lists the folders now, so the total is known unless standard input is among them. A
  // folder's names are held until its files are scored; paths on standard input are not.
  explicit ProfileSources(const std::vector<std::string>& arguments);

  // False after the last one.
  bool Next(ProfileSource& source);
  std::optional<std::size_t> Total() const { return total_; }

 private:
  struct Argument {
    std::string path;
    bool folder = false;
    bool standardInput = false;
    std::string error;               // a folder that cannot be listed
    std::vector<std::string> names;  // a folder's regular files, sorted
  };

  bool NextFromStandardInput(ProfileSource& source);

  std::vector<Argument> arguments_;
  std::size_t argument_ = 0;
  std::size_t name_ = 0;
  std::unique_ptr<ByteInput> standardInput_;
  std::string line_;
  std::optional<std::size_t> total_;
};
