#pragma once

#include "reports/profile_report_file.h"

class FileChoice;
struct ProfileResult;

// "Profil als &PDF speichern" after the profile is computed: asks for the file, then writes
// the report. Raises the file error when it cannot be written.
void SaveProfileReportCommand(const ProfileResult& profile, FileChoice& fileChoice);
