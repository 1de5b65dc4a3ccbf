/*
 * Puts the name and description of an AccessibleTexts onto a widget.
 */
#include "app/accessible_texts.h"

#include <QWidget>

void SetAccessibleTexts(QWidget& widget, const AccessibleTexts& texts) {
  widget.setAccessibleName(texts.name);
  widget.setAccessibleDescription(texts.description);
}
