/*
 * Maps an item's SE/FE difference to a fixed tint, or to an invalid colour for none.
 */
#include "reports/difference_tints.h"

QColor TintOf(ItemDifference difference) {
  switch (difference) {
    case ItemDifference::OneStep:
      return {0xFF, 0xE0, 0x8A};
    case ItemDifference::TwoOrMoreSteps:
      return {0xF5, 0xA6, 0x23};
    case ItemDifference::None:
      break;
  }
  return {};
}
