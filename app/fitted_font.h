#pragma once

#include <QFont>
#include <QString>

// The font, made smaller in half points until the text fits the width (never below 6 points).
// The layout's sizes are fixed; a caption that does not fit should shrink, not be cut off.
QFont FittedFont(const QFont& font, const QString& text, int width);
