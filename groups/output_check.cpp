/*
 * Refuses a run in which an output names the same file as an input or another output, raising a
 * UsageError at the first clash found.
 */
#include "groups/output_check.h"

#include "files/same_file.h"
#include "groups/argument_list.h"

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
    // Only earlier outputs are compared, so each pair is tested once and no output meets itself.
    for (std::size_t before = 0; before < at; ++before) {
      if (SameFile(output.path, outputs[before].path)) {
        refuse(outputs[before]);
      }
    }
  }
}
