#pragma once

#include <string_view>

// The two programs' names, as their messages, help texts and progress lines give them.
inline constexpr std::string_view kScoreProgram = "tiral-score";
inline constexpr std::string_view kWindowProgram = "tiral";
