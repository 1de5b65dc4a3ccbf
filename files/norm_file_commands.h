#pragma once

#include <string>

#include "model/window_ops.h"

// The norm file into the window's norm tables.

// Reads the twelve mean/deviation pairs of a norm file into the norm table, with the number
// symbols of NUMBERSYMBOLS; the thresholds are not derived. Pairs read before a failing line
// stay stored.
void ReadNormPairs(const std::string& path);

// Reads the twelve mean/deviation pairs of a norm file, then derives and shows the norm table.
void LoadNormFile(const std::string& path, WindowOps& window);

// "Norm&tabelle lesen": asks for the file, then loads it.
void ReadNormFileCommand(WindowOps& window);
