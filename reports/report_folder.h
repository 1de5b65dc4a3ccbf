#pragma once

#include <string>
#include <string_view>
#include <vector>

// A file name as file systems may compare it: letter case aside, as Windows and macOS do, and
// in NFC, as macOS does, so that two persons whose ids differ only so never share one report.
std::string NameKey(std::string_view name);

// The PDF files a folder of reports held before a run, and which of them the run wrote anew:
// those it did not are left from an earlier run (a person since left out, an id since
// corrected), and would be taken for this run's.
class EarlierReports {
 public:
  // Lists the regular files of `folder` whose names end in .pdf (in any letter case); none when
  // the folder does not exist.
  explicit EarlierReports(std::string folder);

  bool Empty() const { return entries_.empty(); }
  // A few of the names for a message: "T01.pdf, T02.pdf, T03.pdf and 4 more".
  std::string Sample() const;
  // A report the run has written at `path` in the folder.
  void Written(const std::string& path);
  // The paths of the earlier PDF files the run has not written, in byte order of their names.
  std::vector<std::string> NotWritten() const;

 private:
  struct Entry {
    std::string key;  // the name as file systems may compare it
    std::string name;
    bool written = false;
  };

  std::string folder_;
  std::vector<Entry> entries_;  // in the order of their keys
};
