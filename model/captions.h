#pragma once

#include <array>
#include <string_view>

#include "model/assessment.h"

// The German texts that the window and the printed profile both show, in UTF-8. Each exists
// here once, so the page, the grid and the paper cannot drift apart.

inline constexpr std::string_view kSelfAssessmentName = "Selbsteinsch\u00e4tzung";
// The printed spelling; the FE page's tab keeps the caption the window has always had.
inline constexpr std::string_view kExternalAssessmentName = "Fremdeinsch\u00e4tzung";

constexpr std::string_view AssessmentName(Assessment assessment) {
  return assessment == Assessment::SE ? kSelfAssessmentName : kExternalAssessmentName;
}

// As the per-item table and the agreement's label abbreviate them.
constexpr std::string_view AssessmentAbbreviation(Assessment assessment) {
  return assessment == Assessment::SE ? "SE" : "FE";
}

inline constexpr std::string_view kItemCaption = "Item";

// The caption of each answer, by its value (1..4); the sheets show them from 4 down to 1.
inline constexpr std::array<std::string_view, kAnswerCount> kAnswerCaptions{
    "Trifft nicht zu", "Trifft teilweise zu", "Trifft zu", "Trifft voll zu"};

constexpr std::string_view AnswerCaption(int value) {
  return kAnswerCaptions.at(static_cast<std::size_t>(value - 1));
}

// The labels of the two result fields.
inline constexpr std::string_view kCorrelationLabel = "Korrelation:";
inline constexpr std::string_view kAgreementLabel = "Uebereinstimmung SE FE in Prozent %:";
// The printed profile's, in German typography, with its value in per cent ("83 %"); the window
// keeps the caption it has always had.
inline constexpr std::string_view kPrintedAgreementLabel = "\u00dcbereinstimmung von SE und FE:";
inline constexpr std::string_view kPercentSuffix = " %";
