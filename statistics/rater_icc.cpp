/*
 * Splits the spread of the raters' sums into a part within persons and a part between them, and
 * forms both ICCs from the two. Add sorts each person into the entry for their number of raters
 * and keeps only integer totals there. Figures then joins the entries, first each by itself and
 * then pair by pair, and divides last.
 */
#include "statistics/rater_icc.h"

#include <algorithm>

namespace {

using Wide = RaterSumsVariance::Wide;

long double Real(Wide value) {
  return static_cast<long double>(value);
}

}  // namespace

void RaterSumsVariance::Add(int scale, std::int64_t raters, Wide total, Wide squares) {
  std::vector<SameCount>& counts = byCount_[scale];
  auto same = std::ranges::find(counts, raters, &SameCount::raters);
  if (same == counts.end()) {
    // Inserting at the upper bound keeps the entries ascending by number of raters, and the search
    // before it keeps one entry per number.
    same = counts.insert(std::ranges::upper_bound(counts, raters, {}, &SameCount::raters),
                         SameCount{.raters = raters});
  }
  ++same->persons;
  same->total += total;
  same->squaredTotals += total * total;
  // Sums of 3 and 5 from two raters add 2·34 − 8² = 4; divided by n = 2 in Figures, that is 2, the
  // squares around their mean of 4.
  same->within += raters * squares - total * total;
}

// With groups of persons by their number of raters n (g_n persons, N_n = g_n·n ratings, T_n
// their total, S_n the sum of the persons' totals squared):
//   SSW = Σ within_n / n;
//   SSB = Σ (g_n·S_n − T_n²) / (g_n·n)  (between the persons of one n)
//       + Σ over pairs (T_a·N_b − T_b·N_a)² / (N_a·N_b·N)  (between the groups),
// every difference taken in exact integers before anything is divided.
RaterIcc RaterSumsVariance::Figures(int scale) const {
  const std::vector<SameCount>& counts = byCount_[scale];
  RaterIcc icc;
  Wide squaredCounts = 0;
  for (const SameCount& same : counts) {
    icc.persons += same.persons;
    icc.ratings += same.persons * static_cast<std::uint64_t>(same.raters);
    squaredCounts += static_cast<Wide>(same.persons) * same.raters * same.raters;
  }
  // The mean square between persons divides by g − 1, which needs a second person.
  if (icc.persons < 2) {
    icc.note = {"ICC: fewer than two persons with two raters or more",
                "weniger als zwei Personen mit mindestens zwei Beurteilenden"};
    return icc;
  }
  const auto persons = static_cast<long double>(icc.persons);
  const auto ratings = static_cast<long double>(icc.ratings);
  long double within = 0.0L;
  long double between = 0.0L;
  bool withinSpread = false;
  bool betweenSpread = false;
  for (std::size_t at = 0; at < counts.size(); ++at) {
    const SameCount& same = counts[at];
    const auto groupPersons = static_cast<Wide>(same.persons);
    within += Real(same.within) / static_cast<long double>(same.raters);
    // Whether there is spread is read from the exact integers, not from the rounded quotients.
    withinSpread = withinSpread || same.within != 0;
    const Wide spread = groupPersons * same.squaredTotals - same.total * same.total;
    between += Real(spread) / (Real(groupPersons) * static_cast<long double>(same.raters));
    betweenSpread = betweenSpread || spread != 0;
    const Wide groupRatings = groupPersons * same.raters;
    for (std::size_t other = at + 1; other < counts.size(); ++other) {
      const SameCount& next = counts[other];
      const Wide nextRatings = static_cast<Wide>(next.persons) * next.raters;
      const Wide apart = same.total * nextRatings - next.total * groupRatings;
      // One person with two raters and a total of 8, and one with three and a total of 18, give
      // 8·3 − 18·2 = −12 and add 144/(2·3·5) = 4.8.
      between += Real(apart) * Real(apart) / (Real(groupRatings) * Real(nextRatings) * ratings);
      betweenSpread = betweenSpread || apart != 0;
    }
  }
  const long double meanBetween = between / (persons - 1.0L);
  // Each person has at least two raters, so there are more ratings than persons and the divisor is
  // positive.
  const long double meanWithin = within / (ratings - persons);
  const long double k0 = (ratings - Real(squaredCounts) / ratings) / (persons - 1.0L);
  if (!betweenSpread && !withinSpread) {
    icc.note = {"ICC: every rater's sum is the same", "alle Summen der Beurteilenden gleich"};
    return icc;
  }
  icc.single =
      static_cast<double>((meanBetween - meanWithin) / (meanBetween + (k0 - 1.0L) * meanWithin));
  // ICC(1) still exists here: with two raters each, k₀ is 2 and it comes out at −1. ICC(1,k) would
  // divide by a mean square of zero.
  if (!betweenSpread) {
    icc.note = {"ICC(1,k): the persons' mean sums are all the same",
                "die Mittel der Personen ohne Streuung"};
    return icc;
  }
  icc.average = static_cast<double>((meanBetween - meanWithin) / meanBetween);
  return icc;
}
