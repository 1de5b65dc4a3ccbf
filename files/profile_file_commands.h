#pragma once

#include <string>

#include "model/window_ops.h"

// The profile file into and out of the window's answer sheets.

// Replaces the 72 answer values (SE, then FE) from a profile file and redraws their marks.
void LoadProfileFile(const std::string& path, WindowOps& window);

// Writes the 72 answer values as they stand.
void SaveProfileFile(const std::string& path);

// "Profil &öffnen" and "Profil &Speichern": ask for the file, then load or save it. True
// when a file was loaded or saved, false when the operator cancelled.
bool OpenProfileCommand(WindowOps& window);
bool SaveProfileCommand(WindowOps& window);
