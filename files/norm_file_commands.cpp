/*
 * Feeds norm pairs to SetNorm, then derives and shows the table and notes the path last, so a read
 * that throws leaves those steps undone.
 */
#include "files/norm_file_commands.h"

#include "files/norm_file.h"
#include "model/file_sources.h"
#include "model/globals.h"
#include "model/norm_table.h"

void ReadNormPairs(const std::string& path) {
  ReadNormValues(path, NUMBERSYMBOLS, {}, SetNorm);
}

void LoadNormFile(const std::string& path, WindowOps& window) {
  ReadNormPairs(path);
  DeriveAndShow(window);
  NoteNormFile(path);
}

void ReadNormFileCommand(WindowOps& window) {
  if (const auto path = window.ChooseFile(FileDialogKind::Open)) {
    LoadNormFile(*path, window);
  }
}
