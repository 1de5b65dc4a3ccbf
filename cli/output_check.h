#pragma once

#include <string>
#include <vector>

// A file a run reads or writes, with what the command line calls it ("--norms", "-o", "an
// input").
struct RunFile {
  std::string role;
  std::string path;
};

// Raises UsageError when an output is the same file as an input or as another output, however
// the two are spelt (see SameFile): a run must never write over what it reads or has written.
void CheckOutputsApart(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs);

// Raises UsageError when an output's folder does not exist (or is no folder): said before the
// run, in place of the file system's "Invalid filename" after it.
void CheckOutputFolders(const std::vector<RunFile>& outputs);
