#pragma once

#include <cstdint>
#include <string>

#include "model/assessment.h"
#include "model/one_based_array.h"

using AnswerValues = OneBasedArray<std::int32_t, kItemCount>;
// The value of an item nobody answered: only a table read with unanswered items allowed has it.
inline constexpr std::int32_t kUnanswered = 0;
using ItemMarks = OneBasedArray<char, kAnswerCount>;
using AnswerMarks = OneBasedArray<ItemMarks, kItemCount>;
using NormRow = OneBasedArray<double, kNormColumnCount>;
using NormRows = OneBasedArray<NormRow, kScaleCount>;
using ScaleSums = OneBasedArray<std::int32_t, kScaleCount>;
using ScaleBands = OneBasedArray<int, kScaleCount>;
// Scale sums and item values that are means of several raters'.
using RealSums = OneBasedArray<double, kScaleCount>;
using ItemMeans = OneBasedArray<double, kItemCount>;
// The labels the window shows: item wordings and scale names, as their files gave them.
using ItemTexts = OneBasedArray<std::string, kItemCount>;
using ScaleNames = OneBasedArray<std::string, kScaleCount>;

// One sheet's answer values, and which of them carry an answer mark (the others kept a value
// nobody chose).
struct MarkedAnswers {
  AnswerValues values;
  OneBasedArray<bool, kItemCount> marked;
};

// Both sheets' answers, values and marks, as they stood at one moment.
struct AnswerSnapshot {
  AnswerValues seValues;
  AnswerValues feValues;
  AnswerMarks seMarks;
  AnswerMarks feMarks;
  bool operator==(const AnswerSnapshot&) const = default;
};

// Norm columns: 1..5 band thresholds, then mean and standard deviation.
inline constexpr int kMeanColumn = 6;
inline constexpr int kDeviationColumn = 7;
