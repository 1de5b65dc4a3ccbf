/*
 * Collects output in memory and passes it in blocks to a temporary file, or straight to a target
 * that is written directly. The constructor settles which of the two it is, so later steps only
 * ask direct_ or whether temporary_ is empty. Commit must come last: it writes the remaining bytes
 * and puts the file in place, and without it the destructor discards the temporary.
 */
#include "system/atomic_file_writer.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <system_error>

#include "system/file_error.h"
#include "system/utf8_path.h"

namespace {

constexpr std::size_t kFlushSize = 4096;

// ".profil.txt.tiral-1234-0": hidden, named after the target, and plainly ours.
constexpr std::string_view kTemporaryMark = ".tiral-";

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& path, Leftovers leftovers)
    : target_(FileToReplace(path)) {
  OpenTarget();
  if (direct_) {
    // The open target itself becomes the output; temporary_ stays empty, which tells Fail and the
    // destructor that there is nothing to remove.
    output_ = std::move(targetFile_);
  } else {
    if (leftovers == Leftovers::Remove) {
      RemoveAbandonedTemporaries();
    }
    CreateTemporary();
  }
}

std::string AtomicFileWriter::TemporaryName(const std::string& targetName, unsigned long writer,
                                            int attempt) {
  return "." + targetName + std::string(kTemporaryMark) + std::to_string(writer) + "-" +
         std::to_string(attempt);
}

std::optional<unsigned long> AtomicFileWriter::WriterOfTemporary(std::string_view name) {
  // The target's own name may contain the mark, so the last one counts. A position below 2 would
  // leave no target name after the dot.
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (!name.starts_with('.') || mark == std::string_view::npos || mark < 2) {
    return std::nullopt;
  }
  const std::string_view numbers = name.substr(mark + kTemporaryMark.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos || !AllDigits(numbers.substr(dash + 1))) {
    return std::nullopt;
  }
  // The writer's number, all digits up to the dash.
  unsigned long writer = 0;
  const auto [end, error] = std::from_chars(numbers.data(), numbers.data() + dash, writer);
  // Reading must stop exactly at the dash: "12x-0" stops too early, and a number too large for the
  // type reports an error.
  if (error != std::errc() || end != numbers.data() + dash) {
    return std::nullopt;
  }
  return writer;
}

void AtomicFileWriter::RemoveAbandonedTemporaries() const {
  std::error_code error;
  std::filesystem::directory_iterator entries(PathOf(TargetFolder()), error);
  // Listing errors arrive in `error` and end the search without raising, so they do not stop the
  // save.
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    try {
      const std::string name = TextOf(entries->path().filename());
      if (const std::optional<unsigned long> writer = WriterOfTemporary(name)) {
        RemoveIfAbandoned(TextOf(entries->path()), *writer);
      }
    } catch (const std::exception&) {
      // A name the program cannot handle is no temporary of its own; the save goes on.
    }
  }
}

AtomicFileWriter::~AtomicFileWriter() {
  output_.Close();
  if (!committed_ && !temporary_.empty()) {
    RemoveTemporary();
  }
}

void AtomicFileWriter::WriteLine(std::string_view line) {
  pending_.append(line);
  pending_.append("\r\n");
  if (pending_.size() >= kFlushSize) {
    Flush();
  }
}

void AtomicFileWriter::WriteBytes(std::string_view bytes) {
  pending_.append(bytes);
  if (pending_.size() >= kFlushSize) {
    Flush();
  }
}

void AtomicFileWriter::Flush() {
  if (const int error = output_.WriteAll(pending_); error != 0) {
    Fail(error);
  }
  // Reached only after a successful write, since Fail throws.
  pending_.clear();
}

void AtomicFileWriter::Fail(int errorNumber) {
  output_.Close();
  if (!temporary_.empty()) {
    RemoveTemporary();
    // Emptied so that the destructor does not try to remove the same file again.
    temporary_.clear();
  }
  ThrowFileError(errorNumber, target_);
}

void AtomicFileWriter::Commit() {
  Flush();
  if (direct_) {
    // Closing can still report a failed write, so its result decides whether the commit succeeded.
    if (const int error = output_.Close(); error != 0) {
      Fail(error);
    }
  } else {
    PutInPlace();
  }
  committed_ = true;
}
