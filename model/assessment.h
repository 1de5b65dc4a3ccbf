/*
 * Dimensions shared by both assessments: 36 items each, 72 answers together, marked 'X' or blank.
 */
#pragma once

enum class Assessment { SE, FE };

inline constexpr int kItemCount = 36;
inline constexpr int kAnswerCount = 4;
inline constexpr int kScaleCount = 6;
inline constexpr int kNormColumnCount = 7;
inline constexpr int kBandCount = 5;

inline constexpr char kMark = 'X';
inline constexpr char kNoMark = ' ';
