#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Stops the fuzz run with a crash that libFuzzer records, naming the property that failed.
void Require(bool holds, std::string_view property);

// An error message as the error box receives it: a C string, so it ends at a NUL byte that a
// quoted line brings in.
std::string UpToNul(const std::string& message);

// The input libFuzzer hands over, as the bytes of a text.
std::string_view AsText(const std::uint8_t* data, std::size_t size);

// The input as a list of program arguments: its text split at NUL bytes.
std::vector<std::string> ArgumentsOf(std::string_view text);
