#pragma once

#include <string>
#include <string_view>

// Longest name SafeFileName gives, in bytes of UTF-8; a suffix such as ".pdf" comes on top.
inline constexpr std::size_t kLongestSafeName = 120;

// A file name made from text someone else wrote (an id in a table), safe on Linux, Windows and
// macOS: one name with no folder in it, never empty, at most kLongestSafeName bytes of valid
// UTF-8 (cut between characters). What is not allowed is replaced so that a person still
// recognises the id: a folder separator, a character Windows forbids (<>:"/\|?*), a control
// character or a byte that is no UTF-8 each by '_' ("P/17" gives "P_17"); a leading dot (a
// hidden file, "..") and a trailing dot or blank likewise; a name Windows reserves for a device
// (CON, PRN, AUX, NUL, COM0..COM9, LPT0..LPT9, also with a suffix such as "nul.txt") gets a '_'
// before it. Equal texts give equal names, and a safe name is given back as it is.
std::string SafeFileName(std::string_view text);
