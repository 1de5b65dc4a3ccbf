/*
 * Puts norms from a chosen file into the window's norm table. The file's first line decides
 * between two paths: a norm file goes straight to LoadNormFile, a norm set is read, narrowed to
 * one group and copied value by value with SetNorm. DeriveAndShow has to follow those calls, as it
 * works on what they stored.
 */
#include "tables/norm_set_commands.h"

#include <utility>

#include "files/norm_file_commands.h"
#include "model/file_sources.h"
#include "model/norm_table.h"
#include "tables/norm_set_file.h"

bool LoadNorms(const std::string& path, WindowOps& window, const NormGroupChoice& choose) {
  if (!IsNormSetFile(path)) {
    LoadNormFile(path, window);
    return true;
  }
  NormSet set = ReadNormSet(path);
  std::size_t chosen = 0;
  if (set.HasGroups()) {
    const std::optional<std::size_t> choice = choose(set, path);
    if (!choice) {
      return false;
    }
    chosen = *choice;
  }
  NormGroup group = std::move(set.groups.at(chosen));
  // The thresholds are checked before anything changes: one beyond the doubles stops the load.
  static_cast<void>(NormRowsOf(group, Assessment::SE));
  static_cast<void>(NormRowsOf(group, Assessment::FE));
  for (const Assessment assessment : {Assessment::SE, Assessment::FE}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      SetNorm(assessment, scale, NormKind::Mean, group.Of(assessment)[scale].mean);
      SetNorm(assessment, scale, NormKind::Deviation, group.Of(assessment)[scale].sd);
    }
  }
  DeriveAndShow(window);
  // The set is noted with the loaded group alone, its description kept; `group` is moved here
  // because the loop above still needed it.
  set.groups = {std::move(group)};
  NoteNormSet(path, std::move(set));
  return true;
}

void ReadNormsCommand(WindowOps& window, const NormGroupChoice& choose) {
  if (const auto path = window.ChooseFile(FileDialogKind::Open)) {
    LoadNorms(*path, window, choose);
  }
}
