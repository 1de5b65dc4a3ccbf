#pragma once

#include <QColor>

#include "model/scoring.h"

// How an item whose SE and FE answers differ is tinted, in the window's per-item table and in
// the printed profile alike: light for one step, stronger for two or more; the two stay apart
// in a black-and-white print. Invalid for equal answers.
QColor TintOf(ItemDifference difference);
