#pragma once

#include <string>

#include "model/window_ops.h"

// Reads the twelve mean/deviation pairs of a norm file, then derives and shows the norm table.
void LoadNormFile(const std::string& path, WindowOps& window);

// "Norm&tabelle lesen": asks for the file, then loads it.
void ReadNormFileCommand(WindowOps& window);
