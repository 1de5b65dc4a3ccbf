#pragma once

#include <string>
#include <string_view>

// The text as file systems that do not tell letter case apart compare names (Windows, macOS),
// and as perspectives are compared: every letter folded to one case form, umlauts and other
// scripts included. Bytes that are no UTF-8 stay as they are.
std::string CaseFolded(std::string_view text);
