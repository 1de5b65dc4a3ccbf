/*
 * Takes stock of the PDF files in a folder before a run and ticks off those the run writes, so
 * that the rest can be named afterwards. The constructor lists the folder once and sorts the
 * entries by folded key; Written searches by that key and lets SameFile decide, and NotWritten
 * returns what is still unticked. The object has to be built before the first report is written,
 * or new files would count as earlier ones.
 */
#include "reports/report_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <utility>

#include "files/ascii_case.h"
#include "files/same_file.h"
#include "system/utf8_path.h"
#include "tables/case_folding.h"
#include "tables/nfc.h"

namespace {

constexpr std::string_view kPdfSuffix = ".pdf";
constexpr std::size_t kSampleSize = 3;

bool NamesPdf(std::string_view name) {
  // The strict comparison turns down a name that is only ".pdf" and keeps the substr offset from
  // wrapping below zero on shorter names.
  return name.size() > kPdfSuffix.size() &&
         EqualIgnoringAsciiCase(name.substr(name.size() - kPdfSuffix.size()), kPdfSuffix);
}

}  // namespace

std::string NameKey(std::string_view name) {
  std::string buffer;
  return CaseFolded(NfcOf(name, buffer));
}

EarlierReports::EarlierReports(std::string folder) : folder_(std::move(folder)) {
  std::error_code error;
  std::filesystem::directory_iterator entries(PathOf(folder_), error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::error_code typeError;
    std::string name = TextOf(entries->path().filename());
    if (NamesPdf(name) && entries->is_regular_file(typeError)) {
      std::string key = NameKey(name);
      entries_.push_back({.key = std::move(key), .name = std::move(name)});
    }
  }
  // Written's binary search needs the order by key; the name settles the order of entries whose
  // keys are equal.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& one, const Entry& other) {
    return std::tie(one.key, one.name) < std::tie(other.key, other.name);
  });
}

std::string EarlierReports::Sample() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) {
    names.push_back(entry.name);
  }
  // The entries stand in key order, so the names are sorted again by their bytes.
  std::sort(names.begin(), names.end());
  std::string sample;
  for (std::size_t at = 0; at < names.size() && at < kSampleSize; ++at) {
    sample += (at == 0 ? "" : ", ") + names[at];
  }
  if (names.size() > kSampleSize) {
    sample += " and " + std::to_string(names.size() - kSampleSize) + " more";
  }
  return sample;
}

// A name that folds alike may still be another file where the file system tells case apart.
void EarlierReports::Written(const std::string& path) {
  if (entries_.empty()) {
    return;
  }
  const std::string key = NameKey(TextOf(PathOf(path).filename()));
  auto at = std::lower_bound(
      entries_.begin(), entries_.end(), key,
      [](const Entry& entry, const std::string& wanted) { return entry.key < wanted; });
  // Several entries can share a key, so the walk covers all of them.
  for (; at != entries_.end() && at->key == key; ++at) {
    if (!at->written && SameFile(TextOf(PathOf(folder_) / PathOf(at->name)), path)) {
      at->written = true;
    }
  }
}

std::vector<std::string> EarlierReports::NotWritten() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) {
    if (!entry.written) {
      names.push_back(entry.name);
    }
  }
  std::sort(names.begin(), names.end());
  std::vector<std::string> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) {
    paths.push_back(TextOf(PathOf(folder_) / PathOf(name)));
  }
  return paths;
}
