#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <functional>

// The layout's sizes are fixed, on the screen and on paper: a text that does not fit should
// shrink, not be cut off.

// The font made smaller in half points, from its own size down to smallestPoints, until fits
// accepts it; at smallestPoints when no size fits.
QFont FittedFont(const QFont& font, double smallestPoints,
                 const std::function<bool(const QFont&)>& fits);

// For one line of text on the screen within the width, never below 6 points.
QFont FittedFont(const QFont& font, const QString& text, int width);
// The same, with the line's full height (ascent and descent) within the box as well.
QFont FittedFont(const QFont& font, const QString& text, const QSize& box);
