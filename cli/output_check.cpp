/*
 * Checks a run's output paths before anything is written and throws UsageError at the first one
 * that cannot stand. One check looks at the folders, the other compares the files.
 */
#include "cli/output_check.h"

#include <filesystem>
#include <system_error>

#include "cli/argument_list.h"
#include "files/same_file.h"
#include "system/utf8_path.h"

void CheckOutputFolders(const std::vector<RunFile>& outputs) {
  for (const RunFile& output : outputs) {
    const std::filesystem::path folder = PathOf(output.path).parent_path();
    std::error_code error;
    // A bare file name has no parent path and means the current folder.
    if (folder.empty() || std::filesystem::is_directory(folder, error)) {
      continue;
    }
    // Asked only to choose the message's wording.
    const bool exists = std::filesystem::exists(folder, error);
    throw UsageError(output.role + " " + output.path + ": the folder " + TextOf(folder) +
                     (exists ? " is not a folder" : " does not exist"));
  }
}

void CheckOutputsApart(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs) {
  for (std::size_t at = 0; at < outputs.size(); ++at) {
    const RunFile& output = outputs[at];
    const auto refuse = [&output](const RunFile& other) {
      throw UsageError(output.role + " names the same file as " + other.role + ": " + other.path);
    };
    for (const RunFile& input : inputs) {
      if (SameFile(output.path, input.path)) {
        refuse(input);
      }
    }
    // Looking only at earlier outputs compares each pair once and no output with itself.
    for (std::size_t before = 0; before < at; ++before) {
      if (SameFile(output.path, outputs[before].path)) {
        refuse(outputs[before]);
      }
    }
  }
}
