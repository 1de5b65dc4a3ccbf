#pragma once

#include <QColor>
#include <cstdint>

class StringGrid;

// How far apart the SE and FE answers to one item are.
enum class ItemDifference { None, OneStep, TwoOrMoreSteps };

ItemDifference DifferenceOf(std::int32_t seValue, std::int32_t feValue);

// Light for one step, stronger for two or more; the two stay apart in a black-and-white print.
// Invalid for equal answers.
QColor TintOf(ItemDifference difference);

// Tints every row of the per-item table whose SE and FE values differ, as the values stand,
// and clears the tint of every other row. The texts stay as they are.
void TintItemRows(StringGrid& StringGridPSEFE);
