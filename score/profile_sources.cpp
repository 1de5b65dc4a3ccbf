/*
 * Turns the command line arguments into a sequence of profile paths. The constructor expands
 * folders at once into listed_, and Next hands the entries out one by one. At "-" it switches to
 * the lines of standard input until they end, then goes on with the rest of the list. A folder
 * that cannot be listed becomes an entry with an error in its place, so the other arguments are
 * still served.
 */
#include "score/profile_sources.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "files/file_error.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStandardInput = "-";

// u8string gives UTF-8 on every platform; its char8_t units are copied one by one because
// std::string does not accept them directly.
std::string TextOf(const fs::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// The regular files directly in the folder, in the byte order of their UTF-8 names.
void ListFolder(const std::string& folder, std::vector<ProfileSource>& sources) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  std::vector<std::u8string> names;
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    // Kept apart from error, so an entry whose type cannot be read is left out without ending the
    // listing.
    std::error_code typeError;
    if (entries->is_regular_file(typeError)) {
      names.push_back(entries->path().filename().u8string());
    }
  }
  // Names read before the failure are dropped: the folder yields one error entry, not part of its
  // files.
  if (error) {
    sources.push_back({folder, FileErrorMessage(error.value(), folder)});
    return;
  }
  // A directory iterator promises no order. By bytes, p10 comes before p2.
  std::sort(names.begin(), names.end());
  const fs::path base(folder);
  for (const std::u8string& name : names) {
    sources.push_back({TextOf(base / name), {}});
  }
}

}  // namespace

ProfileSources::ProfileSources(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    std::error_code error;
    // A path that does not exist is no directory either, so it is listed like a file.
    if (argument != kStandardInput && fs::is_directory(argument, error)) {
      ListFolder(argument, listed_);
    } else {
      listed_.push_back({argument, {}});
    }
  }
  const bool streamed = std::any_of(listed_.begin(), listed_.end(), [](const ProfileSource& s) {
    return s.error.empty() && s.path == kStandardInput;
  });
  // With standard input in the list the number of paths cannot be known ahead, so total_ stays
  // empty.
  if (!streamed) {
    total_ = listed_.size();
  }
}

bool ProfileSources::Next(ProfileSource& source) {
  while (fromStandardInput_ || next_ < listed_.size()) {
    if (fromStandardInput_) {
      if (NextFromStandardInput(source)) {
        return true;
      }
      fromStandardInput_ = false;
      continue;
    }
    ProfileSource& listed = listed_[next_++];
    if (listed.error.empty() && listed.path == kStandardInput) {
      fromStandardInput_ = true;
      standardInput_ = std::make_unique<ByteInput>(stdin, "standard input");
      continue;
    }
    source = std::move(listed);
    return true;
  }
  return false;
}

bool ProfileSources::NextFromStandardInput(ProfileSource& source) {
  for (;;) {
    line_.clear();
    std::string_view bytes = standardInput_->Peek();
    // Nothing left at the start of a line is the end. A last line without LF still gets through,
    // because the inner loop stops with its text in line_.
    if (bytes.empty()) {
      return false;
    }
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      // Without an LF end is npos and the whole piece is taken; the line then continues in the
      // next piece.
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

