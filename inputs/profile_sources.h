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
  // The sources of an earlier listing, handed out again in their order.
  struct Listed {
    std::vector<ProfileSource> sources;
  };
  explicit ProfileSources(Listed listed);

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

  std::vector<ProfileSource> listed_;
  std::size_t nextListed_ = 0;

  std::vector<Argument> arguments_;
  std::size_t argument_ = 0;
  std::size_t name_ = 0;
  std::unique_ptr<ByteInput> standardInput_;
  std::string line_;
  std::optional<std::size_t> total_;
};

// Every profile the arguments name, listed in full before any is read: the paths on standard
// input are read to their end. Raises the file error when standard input cannot be read.
std::vector<ProfileSource> ListProfileSources(const std::vector<std::string>& arguments);
