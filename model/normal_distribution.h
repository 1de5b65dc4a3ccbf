#pragma once

// The standard normal distribution, to double precision, for the percentile ranks and the
// confidence intervals judged against a norm set.

// Φ(x): the share of the standard normal distribution below x.
double NormalCdf(double x);

// Φ⁻¹(p) for 0 < p < 1: the x with Φ(x) = p.
double NormalQuantile(double p);

// The two-sided quantile z of a confidence level of `percent` (50 < percent < 100):
// Φ⁻¹(1 − (1 − percent/100)/2), 1.959963984540054 for 95.
double TwoSidedQuantile(double percent);
