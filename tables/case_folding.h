#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text as file systems that do not tell letter case apart compare names (Windows, macOS),
// and as perspectives are compared: every letter folded to one case form, umlauts and other
// scripts included. Bytes that are no UTF-8 stay as they are.
std::string CaseFolded(std::string_view text);

// The code point that stands for all case forms of this one.
std::uint32_t CaseFoldedCodePoint(std::uint32_t value);
