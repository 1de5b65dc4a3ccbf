#pragma once

#include <string>

#include "model/profile_report.h"
#include "model/prorating.h"

// The printed profile of a person scored with unanswered items allowed: a prorated sum with at
// most two decimals and a note on how many items it lacks, a scale with too many gaps without
// sum and band, an unanswered item as a dash, r and the agreement as the scoring left them.
ProfileReport BuildProratedReport(const AnswerValues& seValues, const AnswerValues& feValues,
                                  const ProratedScore& score, int maxMissing,
                                  const NormRows& seNorms, const NormRows& feNorms,
                                  const ReportLabels& labels, ReportSources sources,
                                  char decimalSymbol, std::string createdAt);

// The rule in a sentence a reader can quote: what a scale with unanswered items gets as its sum.
std::string ProratingRuleText(int maxMissing);

// "hochgerechnet: 1 Item fehlt", "keine Summe: 3 Items fehlen"; empty for a scale answered in
// full.
std::string ScaleGapNote(const ProratedSheet& sheet, int scale);
