#pragma once

#include <array>

// Answer sets that several tests share, one answer value (1..4) per item, item 1 first.

// SE answers whose six scale sums are all 22: the correlation has no spread to compare and
// divides 0 by 0.
inline constexpr std::array<int, 36> kEqualScaleSums{1, 2, 4, 1, 3, 2, 3, 2, 3, 1, 4, 2,
                                                     1, 2, 3, 1, 2, 4, 2, 1, 1, 1, 3, 4,
                                                     2, 3, 3, 1, 3, 4, 3, 2, 4, 2, 3, 1};

// The example profile: SE answers, and FE answers that differ in six items: by two steps (2, 13,
// 33), one step (11, 22) and three steps (30).
inline constexpr std::array<int, 36> kExampleSEAnswers{3, 4, 3, 3, 2, 3, 4, 3, 4, 3, 2, 3,
                                                       2, 3, 2, 3, 3, 2, 3, 2, 4, 3, 4, 4,
                                                       3, 4, 3, 4, 2, 1, 2, 2, 1, 2, 2, 1};
inline constexpr std::array<int, 36> kExampleFEAnswers{3, 2, 3, 3, 2, 3, 4, 3, 4, 3, 1, 3,
                                                       4, 3, 2, 3, 3, 2, 3, 2, 4, 4, 4, 4,
                                                       3, 4, 3, 4, 2, 4, 2, 2, 3, 2, 2, 1};
