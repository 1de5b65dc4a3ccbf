/*
 * Turns arguments into a stream of paths: a file stands for itself, a folder for the regular files
 * directly in it, and "-" for the lines of standard input. The constructor lists the folders at
 * once, but standard input is read when Next reaches it, so total_ stays unset when it is among
 * the arguments. Next keeps its place between calls in argument_ and name_.
 */
#include "inputs/profile_sources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "system/file_error.h"
#include "system/utf8_path.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStandardInput = "-";
// Paths are short; a smaller piece hands them on sooner from a pipe.
constexpr std::size_t kPathListPieceSize = std::size_t{64} * 1024;

}  // namespace

ProfileSources::ProfileSources(const std::vector<std::string>& arguments) {
  std::size_t total = 0;
  bool streamed = false;
  for (const std::string& path : arguments) {
    Argument& argument = arguments_.emplace_back();
    argument.path = path;
    std::error_code error;
    argument.standardInput = path == kStandardInput;
    // A path that cannot be examined counts as a file and is handed on as it stands, without an
    // error.
    argument.folder = !argument.standardInput && fs::is_directory(PathOf(path), error);
    streamed = streamed || argument.standardInput;
    if (!argument.folder) {
      ++total;
      continue;
    }
    fs::directory_iterator entries(PathOf(path), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
      std::error_code typeError;
      if (entries->is_regular_file(typeError)) {
        argument.names.push_back(TextOf(entries->path().filename()));
      }
    }
    // Trouble in opening the folder or in stepping through it ends the loop and shows here. A
    // partial listing is dropped whole, and the folder counts as one source that carries the
    // error.
    if (error) {
      argument.names.clear();
      argument.error = FileErrorMessage(error, path);
      ++total;
      continue;
    }
    // std::string compares bytes as unsigned, which is the order of the UTF-8 names.
    std::sort(argument.names.begin(), argument.names.end());
    total += argument.names.size();
  }
  if (!streamed) {
    total_ = total;
  }
}

ProfileSources::ProfileSources(Listed listed)
    : listed_(std::move(listed.sources)), total_(listed_.size()) {}

bool ProfileSources::Next(ProfileSource& source) {
  if (nextListed_ < listed_.size()) {
    source = listed_[nextListed_++];
    return true;
  }
  while (argument_ < arguments_.size()) {
    Argument& argument = arguments_[argument_];
    if (argument.standardInput) {
      // Made at first need and kept between calls, since it can hold bytes beyond the current
      // line.
      if (!standardInput_) {
        standardInput_ = std::make_unique<ByteInput>(ByteInput::StandardInput{"standard input"},
                                                     kPathListPieceSize);
      }
      if (NextFromStandardInput(source)) {
        return true;
      }
    } else if (argument.folder && argument.error.empty()) {
      if (name_ < argument.names.size()) {
        source.path = TextOf(PathOf(argument.path) / PathOf(argument.names[name_++]));
        source.error.clear();
        return true;
      }
      // One cursor serves all folders, so it goes back to 0 before the next.
      argument.names = {};
      name_ = 0;
    } else {
      source.path = argument.path;
      source.error = argument.error;
      ++argument_;
      return true;
    }
    ++argument_;
  }
  return false;
}

bool ProfileSources::NextFromStandardInput(ProfileSource& source) {
  for (;;) {
    line_.clear();
    std::string_view bytes = standardInput_->Peek();
    // No bytes at the start of a line mean the end of the input; an empty line still has its
    // newline and is passed over by the outer loop.
    if (bytes.empty()) {
      return false;
    }
    // A line may span several pieces, so it is gathered until a newline or the end of the input; a
    // last line without a newline counts too. The bytes are copied before Skip gives them up.
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      line_.append(bytes.substr(0, end));
      if (end != std::string_view::npos) {
        standardInput_->Skip(end + 1);
        break;
      }
      standardInput_->Skip(bytes.size());
      bytes = standardInput_->Peek();
    }
    if (line_.ends_with('\r')) {
      line_.pop_back();
    }
    if (!line_.empty()) {
      source.path = line_;
      source.error.clear();
      return true;
    }
  }
}

std::vector<ProfileSource> ListProfileSources(const std::vector<std::string>& arguments) {
  // With "-" among the arguments, this returns after standard input has ended.
  ProfileSources sources(arguments);
  std::vector<ProfileSource> listed;
  ProfileSource source;
  while (sources.Next(source)) {
    listed.push_back(source);
  }
  return listed;
}
