#pragma once

#include <string>
#include <vector>

#include "inputs/input_options.h"

// The input options as a plain command line: every value after '=', then "--" and the profile
// paths (so a path that looks like an option stays a path). The caller's own options go before.
// A level as its shortest text that reads back as the same double.
std::string ShortestText(double value);

std::vector<std::string> WrittenInputOptions(const InputOptions& input);
std::vector<std::string> WrittenProfiles(const InputOptions& input);

// Whether two parses gave the same input.
bool SameInput(const InputOptions& left, const InputOptions& right);

// Checks what every accepted input must be: exactly one kind, complete, '-' at most once, an
// --id only for tables and never empty.
void CheckSensibleInput(const InputOptions& input);
