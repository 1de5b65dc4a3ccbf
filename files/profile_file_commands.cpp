/*
 * Connects profile files with the answer sheets and the window; both commands return false before
 * touching either when no file is chosen.
 */
#include "files/profile_file_commands.h"

#include "files/profile_file.h"
#include "model/answer_sheets.h"
#include "model/file_sources.h"
#include "model/globals.h"

void LoadProfileFile(const std::string& path, WindowOps& window) {
  ReadProfileFile(path, [&window](Assessment assessment, int item, std::int32_t value) {
    // Stored first, because ShowItemMarks is given no value of its own.
    ValuesOf(assessment)[item] = value;
    ShowItemMarks(assessment, item, window);
  });
  // Skipped when a line throws, even though earlier answers are already replaced.
  NoteProfileFile(path);
}

void SaveProfileFile(const std::string& path) {
  WriteProfileFile(path, ValuesOf(Assessment::SE), ValuesOf(Assessment::FE));
  NoteProfileFile(path);
}

bool OpenProfileCommand(WindowOps& window) {
  const auto path = window.ChooseFile(FileDialogKind::Open);
  if (!path) {
    return false;
  }
  LoadProfileFile(*path, window);
  return true;
}

bool SaveProfileCommand(WindowOps& window) {
  const auto path = window.ChooseFile(FileDialogKind::Save);
  if (!path) {
    return false;
  }
  SaveProfileFile(*path);
  return true;
}
