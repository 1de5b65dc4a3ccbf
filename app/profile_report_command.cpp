/*
 * Writes the profile to the file chosen; when the choice gives no path, nothing is written.
 */
#include "app/profile_report_command.h"

#include <optional>

#include "app/file_choice.h"

void SaveProfileReportCommand(const ProfileResult& profile, FileChoice& fileChoice) {
  if (const std::optional<QString> path = fileChoice.Choose()) {
    WriteProfileReport(path->toStdString(), profile);
  }
}
