#pragma once

#include <QString>

class QWidget;

// What a screen reader says about a control, in German as everything the window shows.
struct AccessibleTexts {
  QString name;
  // One sentence on what it holds.
  QString description;
};

void SetAccessibleTexts(QWidget& widget, const AccessibleTexts& texts);
