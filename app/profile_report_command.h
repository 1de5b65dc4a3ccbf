#pragma once

class FileChoice;
class WindowOps;
struct ProfileResult;

// "Profil als &PDF speichern" after the profile is computed: asks for the file, then writes
// the report of the computed profile with the labels the window shows. Raises the file error
// when it cannot be written.
void SaveProfileReportCommand(const ProfileResult& profile, const WindowOps& window,
                              FileChoice& fileChoice);
