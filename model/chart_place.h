#pragma once

#include "model/tables.h"

// Where a scale sum stands on a chart of its scale, for every chart that places sums: with
// norms, one column per band, the sum within its band's column by where it lies between the
// band's thresholds; without norms, one column over the scale's whole range. The outer bands
// reach to the smallest and the largest sum the scale can have, so two different sums never
// share a place.
struct ChartPlace {
  int column = 0;  // 0-based
  int columns = 1;
  // How far across its column, from 0 at the left edge to 1 at the right.
  double across = 0.0;

  // The place as a share of the chart's width (0 at the left, 1 at the right), keeping `margin`
  // (a share of the chart's width, as half a mark is) free inside either edge of a column, so
  // that a mark never sits on the line between two bands.
  double Share(double margin) const;

  bool operator==(const ChartPlace&) const = default;
};

// By the band thresholds: in the band the sum falls into (the first whose threshold lies
// strictly above it, else the top band), between the band's lower threshold (the scale's
// smallest sum for band 1) and its upper one (the scale's largest sum for band 5). A value
// beyond the scale's range (a mean plus a deviation) stays at the edge of its band.
ChartPlace PlaceInBands(int scale, double sum, const NormRow& norms);

// Over the scale's range, from the smallest sum it can have to the largest; clamped to it.
ChartPlace PlaceInRange(int scale, double sum);

// By the bands, or over the range when the chart has no norms.
ChartPlace PlaceOnChart(int scale, double sum, const NormRow& norms, bool withoutNorms);

// The smallest and the largest sum of the scale: every item answered 1, every item answered 4.
double SmallestSum(int scale);
double LargestSum(int scale);
