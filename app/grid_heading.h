#pragma once

class QLabel;
class StringGrid;
struct GridLayout;

// The small caption in the strip just above a grid, on the grid's page: it tells grids apart
// that look alike. It takes no focus, and a screen reader hears it as the grid's label.
QLabel* AddGridHeading(const GridLayout& layout, StringGrid& grid);
