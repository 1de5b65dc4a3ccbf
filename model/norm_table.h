#pragma once

#include "model/assessment.h"
#include "model/tables.h"
#include "model/window_ops.h"

enum class NormKind { Mean, Deviation };

// Stores a mean or a standard deviation of one scale (1..6).
void SetNorm(Assessment assessment, int scale, NormKind kind, double value);

// Computes the five band thresholds of a row from its mean and standard deviation.
void DeriveThresholds(NormRow& row);

// Derives the thresholds of every row of both tables, without showing them.
void DeriveNormTables();

// Derives the five band thresholds of every row of both tables from mean and deviation and
// writes all seven columns into the norm grids, SE first.
void DeriveAndShow(WindowOps& window);

Grid NormGrid(Assessment assessment);
