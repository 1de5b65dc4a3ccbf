#pragma once

#include <cstdint>

#include "model/assessment.h"
#include "model/one_based_array.h"

using AnswerValues = OneBasedArray<std::int32_t, kItemCount>;
using ItemMarks = OneBasedArray<char, kAnswerCount>;
using AnswerMarks = OneBasedArray<ItemMarks, kItemCount>;
using NormRow = OneBasedArray<double, kNormColumnCount>;
using NormRows = OneBasedArray<NormRow, kScaleCount>;
using ScaleSums = OneBasedArray<std::int32_t, kScaleCount>;
using ScaleBands = OneBasedArray<int, kScaleCount>;

// Norm columns: 1..5 band thresholds, then mean and standard deviation.
inline constexpr int kMeanColumn = 6;
inline constexpr int kDeviationColumn = 7;
