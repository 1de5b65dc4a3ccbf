#include "app/grid_heading.h"

#include <QLabel>

#include "app/string_grid.h"
#include "app/window_layout.h"
#include "reports/fitted_font.h"

QLabel* AddGridHeading(const GridLayout& layout, StringGrid& grid) {
  auto* heading = new QLabel(layout.heading, grid.parentWidget());
  heading->setObjectName(grid.objectName() + QStringLiteral("Heading"));
  const QRect box = HeadingGeometry(layout);
  heading->setGeometry(box);
  heading->setFont(FittedFont(heading->font(), layout.heading, box.size()));
  // The heading has no accelerator, so the buddy makes no shortcut: it only links the two.
  heading->setBuddy(&grid);
  return heading;
}
