/*
 * Builds the printed report of a person rated by several others, and the German sentences that go
 * with it. BuildRaterReport feeds the self-assessment and the others' combined figures through the
 * common BuildProfileReport as if they were two sheets, then replaces the self's sums and fills
 * ReportRaters with the means, ranges, perspectives and notes. Flags such as starredMeans and
 * dashedMeans are gathered on the way, so the report knows which signs need explaining.
 * GapSummaryOf and PerspectivesLineOf later turn the finished data into single lines of text.
 */
#include "model/rater_report.h"

#include <algorithm>
#include <utility>

#include "model/captions.h"
#include "model/number_text.h"

namespace {

constexpr std::string_view kRangeDash = "\u2013";
constexpr std::string_view kNoValue = "\u2013";
// From this rwg on, raters are commonly taken to agree largely.
constexpr double kLargeAgreement = 0.70;

std::string Count(int count) {
  return FormatInteger(count);
}

std::string RatingsText(int count) {
  return Count(count) + (count == 1 ? " Beurteilung" : " Beurteilungen");
}

std::string SumsText(int count) {
  return Count(count) + (count == 1 ? " Summe" : " Summen");
}

// What a scale's mean of the others rests on, or why it is not shown.
std::string OthersNote(const RatersScore& others, int scale, int minimum) {
  // A missing mean takes precedence: its note gives the minimum needed and says nothing of
  // prorated sums.
  if (!others.hasSum[scale]) {
    return "zu wenige Summen, mindestens " + Count(minimum);
  }
  const int prorated = others.proratedRaters[scale];
  if (prorated == 0) {
    return {};
  }
  return SumsText(prorated) + " hochgerechnet";
}

// A share from 0 to 1 with two decimals, as a correlation is written, in the report's symbol.
std::string TwoDecimals(double value, char decimalSymbol) {
  // FormatCorrelation writes a decimal point, which is swapped afterwards; with a comma as the
  // symbol, 0.7 reads "0,70".
  std::string text = FormatCorrelation(value);
  std::ranges::replace(text, '.', decimalSymbol);
  return text;
}

// How to read rwg where a scale shows one; why a dash stands where one does not. Without any
// rwg, only the why, so that the note keeps to its line.
std::string RwgNote(bool shown, bool dashed, char decimalSymbol) {
  // Both parts can appear together, since one scale may have an rwg while another has none; the
  // space is added only between them.
  std::string note;
  if (shown) {
    note = "rwg (0 bis 1): Einigkeit aller anderen, ab " +
           TwoDecimals(kLargeAgreement, decimalSymbol) + " stimmen sie weitgehend \u00fcberein.";
  }
  if (dashed) {
    note += (shown ? " " : "") + std::string("rwg \u2013: kein Item mit zwei Antworten.");
  }
  return note;
}

}  // namespace

// The item number is used only for the two faults that concern a single answer; for the others it
// is ignored.
std::string RatingFaultText(RatingFault fault, int item) {
  switch (fault) {
    case RatingFault::Unanswered:
      return "keine Antwort bei Item " + Count(item);
    case RatingFault::NotAnAnswer:
      return "keine g\u00fcltige Antwort bei Item " + Count(item);
    case RatingFault::NoPerspective:
      return "keine Perspektive angegeben";
    // Leaves the switch for the general text below, which also serves a value outside the
    // enumeration.
    case RatingFault::Unreadable:
      break;
  }
  return "Zeile nicht lesbar";
}

std::vector<std::string> UnusedRatingLines(const std::vector<UnusedRating>& unused) {
  // Alike ratings in one line, in the order first met.
  std::vector<std::pair<std::string, int>> lines;
  for (const UnusedRating& rating : unused) {
    const std::string perspective =
        rating.perspective.empty() ? std::string() : " (" + rating.perspective + ")";
    // The text itself is the key for grouping, so ratings fall together only when perspective,
    // fault and printed item number all agree. An empty perspective leaves out the brackets.
    const std::string line = perspective + ": " + RatingFaultText(rating.fault, rating.item);
    const auto known = std::ranges::find(lines, line, &std::pair<std::string, int>::first);
    if (known == lines.end()) {
      // A linear search over a vector keeps the order of first appearance, which a sorted map
      // would lose.
      lines.emplace_back(line, 1);
    } else {
      ++known->second;
    }
  }
  std::vector<std::string> texts;
  texts.reserve(lines.size());
  for (const auto& [line, count] : lines) {
    // The count goes in front only now that it is final, because it also decides between singular
    // and plural: two alike ratings give "2 Beurteilungen nicht verwendet: keine Antwort bei Item
    // 13".
    texts.push_back(RatingsText(count) + " nicht verwendet" + line);
  }
  return texts;
}

// The caller must pass a score that holds allOthers and a basis whose perspectives pointer is set.
// An empty allOthers throws here, as does a perspective number beyond the list of names.
ProfileReport BuildRaterReport(const AnswerValues& self, const RatedScore& score,
                               const RaterReportBasis& basis, const NormRows& seNorms,
                               const NormRows& feNorms, const ReportLabels& labels,
                               ReportSources sources, char decimalSymbol, std::string createdAt) {
  const RatersScore& others = score.allOthers.value();
  const std::vector<std::string>& perspectives = *basis.perspectives;
  // The common part as for one external assessment, with the others' bands in its place.
  ProfileResult profile;
  // The sums are left empty because the self's may be prorated; the loop over the scales below
  // writes them as text.
  profile.se = {
      .values = self, .marked = {}, .sums = {}, .bands = score.se.bands, .norms = seNorms};
  for (int item = 1; item <= kItemCount; ++item) {
    profile.se.marked[item] = self[item] != kUnanswered;
  }
  // The others have no single sheet of answers, so values and sums stay empty and only the bands
  // and norms are handed on. Marking all items keeps the blank values from standing as unanswered
  // ones.
  profile.fe = {.values = {}, .marked = {}, .sums = {}, .bands = others.bands, .norms = feNorms};
  profile.fe.marked.items.fill(true);
  profile.correlation = others.correlation;
  profile.correlationError = others.correlationError;
  // The 0 is only a filler for a missing percentage; the text beside it shows a dash in that case.
  profile.agreementPercent = others.agreementPercent.value_or(0);
  profile.agreementText =
      others.agreementPercent ? FormatInteger(*others.agreementPercent) : std::string(kNoValue);
  if (others.correlation) {
    profile.correlationText = FormatCorrelation(*others.correlation);
  }
  profile.meansCorrelation = others.meansCorrelation;
  profile.meansCorrelationError = others.meansCorrelationError;
  if (others.meansCorrelation) {
    profile.meansCorrelationText = FormatCorrelation(*others.meansCorrelation);
  }
  // Must come before the scale loops, which write into its rows and need its chartWithoutNorms.
  // sources and createdAt are moved from and are not to be read afterwards.
  ProfileReport report =
      BuildProfileReport(profile, labels, std::move(sources), decimalSymbol, std::move(createdAt));
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ReportScale& row = report.scales[scale];
    // Marked, as the perspectives' means are: the note under it would not fit beside them.
    row.seSum = score.se.hasSum[scale]
                    ? FormatAtMostTwoDecimals(score.se.sums[scale], decimalSymbol) +
                          (score.se.Prorated(scale) ? "*" : "")
                    : std::string(kNoValue);
    // Placed by the unrounded sum, not by the text printed above.
    row.sePlace =
        PlaceOnChart(scale, score.se.sums[scale], seNorms[scale], report.chartWithoutNorms);
  }
  // Of the sums and means themselves: the others' are the raters' means.
  const bool allSums = others.AllSums() && score.se.AllSums();
  // With all sums present on both sides, the reason lies in a side whose six values are equal.
  // Otherwise the note says that sums are missing.
  if (!others.correlation) {
    report.correlationNote =
        allSums ? UndefinedCorrelationNote(SumsAllEqual(score.se.sums), SumsAllEqual(others.sums))
                : std::string(kWithoutAllSumsNote);
  }
  if (!others.meansCorrelation) {
    report.meansCorrelationNote =
        allSums ? UndefinedMeansCorrelationNote(SumsAllEqual(score.se.means),
                                                SumsAllEqual(others.scaleMeans))
                : std::string(kWithoutAllSumsNote);
  }

  // Means are printed with one decimal, while the ends of a range, being single raters' sums, keep
  // up to two.
  const auto mean = [decimalSymbol](double value) {
    return FormatOneDecimal(value, decimalSymbol);
  };
  const auto sum = [decimalSymbol](double value) {
    return FormatAtMostTwoDecimals(value, decimalSymbol);
  };
  ReportRaters raters;
  raters.counted = others.raters;
  // The perspectives shown by their names; raters without a perspective are "all others".
  std::vector<const RatersScore*> named;
  // named and raters.perspectives are filled in step, so an index means the same perspective in
  // both; the rows built below rely on this. The pointers refer into score, which is not changed
  // while they are in use.
  for (const auto& [perspective, group] : score.perspectives) {
    const std::string& name = perspectives.at(static_cast<std::size_t>(perspective));
    // A group without a name gets no column of its own.
    if (!name.empty()) {
      raters.perspectives.push_back({name, group.raters, perspective});
      named.push_back(&group);
    }
  }
  // A withheld perspective is listed with its number of ratings and the minimum it missed. If it
  // was pooled and its ratings count, the text also names the perspective they were counted under.
  for (const WithheldPerspective& kept : score.withheld) {
    raters.withheld.push_back(
        perspectives.at(static_cast<std::size_t>(kept.perspective)) + " (" +
        RatingsText(kept.raters) + ", mindestens " + Count(kept.minimum) + " n\u00f6tig" +
        (kept.pooled && score.Counts(kept.perspective)
             ? ", gez\u00e4hlt unter " + perspectives.at(static_cast<std::size_t>(score.pool))
             : std::string()) +
        ")");
  }
  // A person's unused rating names its perspective only where the report shows that one.
  std::vector<UnusedRating> unused = basis.unused;
  // Works on a copy, since basis is const. Clearing the name has to happen before the lines are
  // built: ratings from two perspectives that are not shown, with the same fault at the same item,
  // then merge into one line with the count 2.
  for (UnusedRating& rating : unused) {
    const bool shown = std::ranges::any_of(raters.perspectives, [&](const ReportPerspective& p) {
      return p.name == rating.perspective;
    });
    if (!shown) {
      rating.perspective.clear();
    }
  }
  raters.unused = UnusedRatingLines(unused);
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    ReportRaterScale& row = raters.scales[scale];
    // The raters behind this one scale, which can be fewer than raters.counted when someone has no
    // sum for it.
    row.othersRaters =
        others.hasSum[scale] ? Count(others.scaleRaters[scale]) : std::string(kNoValue);
    row.othersNote = OthersNote(others, scale, basis.generalMinimum);
    // Uses the norms of the external assessment for the mean, the range and the perspectives
    // alike, so that their places in the chart can be compared.
    const auto place = [&](double sum) {
      return PlaceOnChart(scale, sum, feNorms[scale], report.chartWithoutNorms);
    };
    // Without a mean, the bands stay 0 and the places keep their defaults; only the texts are set,
    // to a dash.
    if (others.hasSum[scale]) {
      row.othersMean = mean(others.sums[scale]);
      row.lowestBand = BandOf(others.lowest[scale], feNorms[scale]);
      row.highestBand = BandOf(others.highest[scale], feNorms[scale]);
      report.scales[scale].fePlace = place(others.sums[scale]);
      row.lowestPlace = place(others.lowest[scale]);
      row.highestPlace = place(others.highest[scale]);
      row.range = sum(others.lowest[scale]) + std::string(kRangeDash) + sum(others.highest[scale]);
    } else {
      row.othersMean = kNoValue;
      row.range = kNoValue;
    }
    // Once set, the flag stays set; the loop over the perspectives below can raise it too.
    raters.dashedMeans = raters.dashedMeans || !others.hasSum[scale];
    row.rwg =
        others.rwg[scale] ? TwoDecimals(*others.rwg[scale], decimalSymbol) : std::string(kNoValue);
    for (const RatersScore* group : named) {
      // Placeholders are still appended to all three vectors. Skipping them would shift the later
      // perspectives into the wrong columns.
      if (!group->hasSum[scale]) {
        row.perspectiveMeans.emplace_back(kNoValue);
        row.perspectiveBands.push_back(0);
        row.perspectivePlaces.emplace_back();
        raters.dashedMeans = true;
        continue;
      }
      // One prorated sum among the group's raters is enough for the star, and starredMeans records
      // that a star was printed.
      const bool prorated = group->proratedRaters[scale] > 0;
      raters.starredMeans = raters.starredMeans || prorated;
      row.perspectiveMeans.push_back(mean(group->sums[scale]) + (prorated ? "*" : ""));
      row.perspectiveBands.push_back(group->bands[scale]);
      row.perspectivePlaces.push_back(place(group->sums[scale]));
    }
  }
  // Item means carry no star, as an item is either answered or not and nothing is prorated at this
  // level. The perspectives follow the order of named, as in the scales.
  for (int item = 1; item <= kItemCount; ++item) {
    ReportRaterItem& row = raters.items[item];
    row.othersMean =
        others.hasItemMean[item] ? mean(others.itemMeans[item]) : std::string(kNoValue);
    row.gap = others.gaps[item];
    for (const RatersScore* group : named) {
      row.perspectiveMeans.push_back(group->hasItemMean[item] ? mean(group->itemMeans[item])
                                                              : std::string(kNoValue));
    }
  }
  // The two flags are independent: if five scales have an rwg and one has none, both are true and
  // the note gets both parts.
  bool shownRwg = false;
  bool dashedRwg = false;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    // The self's star was already written into seSum above; this makes sure that it is explained
    // even when no perspective has one.
    raters.starredMeans = raters.starredMeans || score.se.Prorated(scale);
    shownRwg = shownRwg || others.rwg[scale].has_value();
    dashedRwg = dashedRwg || !others.rwg[scale];
  }
  raters.rwgNote = RwgNote(shownRwg, dashedRwg, decimalSymbol);
  // raters is moved from here, so additions to it belong above this line.
  report.raters = std::move(raters);
  // Whether a counted rater's sum of a scale is prorated or missing.
  const bool gaps = std::ranges::any_of(score.perspectives, [](const auto& group) {
    const RatersScore& figures = group.second;
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      // Fewer raters on the scale than in the group means that someone has no sum there: with 4
      // raters and 3 sums, one is missing.
      if (figures.proratedRaters[scale] > 0 || figures.scaleRaters[scale] < figures.raters) {
        return true;
      }
    }
    return false;
  });
  // The rule is quoted only if a limit was given and it mattered, that is, if the self left an
  // item open or a group has a prorated or missing sum.
  if (basis.maxMissing && (score.se.unanswered > 0 || gaps)) {
    report.proratedUpTo = *basis.maxMissing;
  }
  return report;
}

// report.raters must hold a value, as it does after BuildRaterReport; it is dereferenced without a
// check.
std::string GapSummaryOf(const ProfileReport& report, int firstItemPage) {
  int selfHigher = 0;
  int othersHigher = 0;
  for (int item = 1; item <= kItemCount; ++item) {
    const ItemGap gap = report.raters->items[item].gap;
    // Items with any other gap value count for neither side, so the total printed below is the sum
    // of these two counters.
    selfHigher += gap == ItemGap::SelfHigher ? 1 : 0;
    othersHigher += gap == ItemGap::OthersHigher ? 1 : 0;
  }
  std::string summary =
      "Eine Stufe oder mehr vom Mittel der anderen entfernt: " + Count(selfHigher + othersHigher) +
      " von " + Count(kItemCount) + " Items";
  // The split by direction and the pointer to the table appear only when there is something to
  // find. With 3 and 2 items, the sentence gives 5 in total and then both parts; with none, it
  // ends after the number of items.
  if (selfHigher + othersHigher > 0) {
    summary += " (Selbstbild h\u00f6her: " + Count(selfHigher) +
               ", Fremdbild h\u00f6her: " + Count(othersHigher) +
               "); markiert in der Tabelle \u201E" + std::string(kItemTableTitle) +
               "\u201C ab Seite " + Count(firstItemPage);
  }
  return summary + ".";
}

// The total comes from raters.counted rather than from adding up the named groups, because raters
// without a named perspective are part of the mean but not of the list in brackets.
std::string PerspectivesLineOf(const ReportRaters& raters) {
  std::string line = "Fremdeinsch\u00e4tzung: Mittel aus " + RatingsText(raters.counted);
  std::string named;
  for (const ReportPerspective& perspective : raters.perspectives) {
    if (perspective.name.empty()) {
      continue;
    }
    named += (named.empty() ? "" : ", ") + perspective.name + " " + Count(perspective.raters);
  }
  // The brackets are left out when no perspective has a name.
  if (!named.empty()) {
    line += " (" + named + ")";
  }
  // Each withheld text already carries its own name, count and minimum, so it is appended as it
  // stands.
  for (const std::string& withheld : raters.withheld) {
    line += "; nicht gezeigt: " + withheld;
  }
  return line;
}
