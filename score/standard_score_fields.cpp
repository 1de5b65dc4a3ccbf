#include "score/standard_score_fields.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

#include "model/number_text.h"
#include "score/result_rows.h"
#include "tables/csv_field.h"

namespace {

// The figures of one assessment, as they stand in a row.
constexpr std::array<std::string_view, 4> kSheetFigures{"t", "pr", "ci_low", "ci_high"};
constexpr std::array<std::string_view, 3> kDifferenceFigures{"diff", "diff_critical",
                                                             "diff_significant"};
// 8192 pairs of texts kept, 640 KiB: the values of a run against a few norm groups fit.
constexpr int kTextSlotBits = 13;

// Of all the new columns: 4 figures of 6 scales for two assessments, pr_from, r_t, 3 figures of
// the differences of 6 scales, note.
constexpr int kFieldCount = 2 * 4 * kScaleCount + 2 + 3 * kScaleCount + 1;

// Room for the fields of a row but the note: each field writes at most its delimiter and a
// whole text slot (a real's text is copied with its slot's full size).
constexpr std::size_t kFieldsRoom = std::size_t{kFieldCount + 1} * 32;

void Names(std::string& row, char delimiter, std::string_view prefix) {
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    row += delimiter;
    row += prefix;
    row += '_';
    row += std::to_string(scale);
  }
}

std::string_view RanksFromText(const std::optional<RankSource>& source) {
  return source ? RankSourceName(*source) : std::string_view("mixed");
}

// Where each figure shows its reason: the note's name for it, and the reason of each scale.
struct NotedFigure {
  std::string_view name;
  OneBasedArray<NoFigure, kScaleCount> why{};
};

std::vector<NotedFigure> NotedFigures(const StandardScores& scores) {
  std::vector<NotedFigure> figures;
  for (const auto& [name, sheet] : {std::pair{std::string_view("se"), &scores.se},
                                    std::pair{std::string_view("fe"), &scores.fe}}) {
    const bool se = name == "se";
    NotedFigure t{se ? "se_t" : "fe_t"};
    NotedFigure pr{se ? "se_pr" : "fe_pr"};
    NotedFigure ci{se ? "se_ci" : "fe_ci"};
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      t.why[scale] = (*sheet)[scale].t.why;
      pr.why[scale] = (*sheet)[scale].pr.why;
      ci.why[scale] = (*sheet)[scale].ciLow.why;
    }
    figures.insert(figures.end(), {t, pr, ci});
  }
  NotedFigure diff{"diff"};
  NotedFigure critical{"diff_critical"};
  NotedFigure significant{"diff_significant"};
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    diff.why[scale] = scores.differences[scale].diff.why;
    critical.why[scale] = scores.differences[scale].critical.why;
    significant.why[scale] = scores.differences[scale].significantWhy;
  }
  figures.insert(figures.end(), {diff, critical, significant});
  return figures;
}

// Whether any figure is missing, so that the note has something to say.
bool AnyMissing(const StandardScores& scores) {
  if (!scores.rt.Has()) {
    return true;
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    for (const SheetStandings* sheet : {&scores.se, &scores.fe}) {
      const ScaleStanding& standing = (*sheet)[scale];
      if (!standing.t.Has() || !standing.pr.Has() || !standing.ciLow.Has()) {
        return true;
      }
    }
    if (!scores.differences[scale].diff.Has() || !scores.differences[scale].critical.Has()) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string ScaleListText(const OneBasedArray<bool, kScaleCount>& scales) {
  std::string text;
  int scale = 1;
  while (scale <= kScaleCount) {
    if (!scales[scale]) {
      ++scale;
      continue;
    }
    int last = scale;
    while (last < kScaleCount && scales[last + 1]) {
      ++last;
    }
    text += text.empty() ? "" : ", ";
    text += std::to_string(scale);
    if (last > scale) {
      text += '-';
      text += std::to_string(last);
    }
    scale = last + 1;
  }
  return text;
}

std::string StandardScoresNote(const StandardScores& scores) {
  std::string note;
  // Most rows have every figure: nothing to gather.
  if (!AnyMissing(scores)) {
    return note;
  }
  const std::vector<NotedFigure> figures = NotedFigures(scores);
  for (const NoFigure reason : {NoFigure::NoSum, NoFigure::ZeroSd, NoFigure::NoReliability}) {
    std::string named;
    for (const NotedFigure& figure : figures) {
      OneBasedArray<bool, kScaleCount> scales{};
      bool any = false;
      for (int scale = 1; scale <= kScaleCount; ++scale) {
        scales[scale] = figure.why[scale] == reason;
        any = any || scales[scale];
      }
      if (any) {
        named += named.empty() ? "" : ", ";
        named += std::string(figure.name) + " " + ScaleListText(scales);
      }
    }
    if (scores.rt.why == reason) {
      named += named.empty() ? "r_t" : ", r_t";
    }
    if (!named.empty()) {
      note += note.empty() ? "" : "; ";
      note += ReasonOf(reason).english + ": " + named;
    }
  }
  if (scores.rt.why == NoFigure::NoSpread) {
    // As r says it of six equal sums.
    note += note.empty() ? "" : "; ";
    note += "r_t: " + ReasonOf(NoFigure::NoSpread).english;
  }
  return note;
}

StandardScoreFields::StandardScoreFields(char delimiter)
    : delimiter_(delimiter),
      decimal_(TableDecimalSymbol(delimiter)),
      texts_(std::size_t{2} << kTextSlotBits),
      fields_(kFieldsRoom) {}

void StandardScoreFields::Header(std::string& row) const {
  for (const std::string_view sheet : {"se", "fe"}) {
    for (const std::string_view figure : kSheetFigures) {
      Names(row, delimiter_, std::string(sheet) + "_" + std::string(figure));
    }
  }
  for (const std::string_view name : {"pr_from", "r_t"}) {
    row += delimiter_;
    row += name;
  }
  for (const std::string_view figure : kDifferenceFigures) {
    Names(row, delimiter_, figure);
  }
  row += delimiter_;
  row += "note";
}

void StandardScoreFields::Scored(std::string& row, const StandardScores& scores) {
  // The fields are put together in fields_ and appended at once: appending each of some seventy
  // fields to the row costs more than the texts themselves.
  filled_ = 0;
  for (const SheetStandings* sheet : {&scores.se, &scores.fe}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      Figure((*sheet)[scale].t);
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      Figure((*sheet)[scale].pr);
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      Figure((*sheet)[scale].ciLow);
    }
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      Figure((*sheet)[scale].ciHigh);
    }
  }
  Put(delimiter_);
  Put(RanksFromText(scores.RanksFrom()));
  // r_t is one of a great many values, nearly each row's its own: kept, it would only push the
  // texts of the other columns out.
  Put(delimiter_);
  if (scores.rt.value) {
    ShortestRealBuffer text;
    Put(FormatShortestReal(*scores.rt.value, decimal_, text));
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Figure(scores.differences[scale].diff);
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Figure(scores.differences[scale].critical);
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Put(delimiter_);
    if (const std::optional<bool>& significant = scores.differences[scale].significant) {
      Put(*significant ? '1' : '0');
    }
  }
  Put(delimiter_);
  row.append(fields_.data(), filled_);
  const NoteReasons reasons = NoteReasonsOf(scores);
  const auto kept = std::ranges::find(notes_, reasons, &KeptNote::reasons);
  if (kept != notes_.end()) {
    row += kept->field;
    return;
  }
  KeptNote note{reasons, {}};
  AppendCsvField(note.field, StandardScoresNote(scores), delimiter_);
  row += note.field;
  if (notes_.size() < kKeptNotes) {
    notes_.push_back(std::move(note));
  } else {
    notes_[oldestNote_] = std::move(note);
    oldestNote_ = (oldestNote_ + 1) % kKeptNotes;
  }
}

StandardScoreFields::NoteReasons StandardScoreFields::NoteReasonsOf(const StandardScores& scores) {
  NoteReasons reasons{};
  std::size_t at = 0;
  for (const SheetStandings* sheet : {&scores.se, &scores.fe}) {
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      const ScaleStanding& standing = (*sheet)[scale];
      reasons[at++] = standing.t.why;
      reasons[at++] = standing.pr.why;
      reasons[at++] = standing.ciLow.why;
    }
  }
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    const ScaleDifference& difference = scores.differences[scale];
    reasons[at++] = difference.diff.why;
    reasons[at++] = difference.critical.why;
    reasons[at++] = difference.significantWhy;
  }
  reasons[at] = scores.rt.why;
  return reasons;
}

void StandardScoreFields::Empty(std::string& row) const {
  row.append(static_cast<std::size_t>(kFieldCount), delimiter_);
}

void StandardScoreFields::PerspectiveHeader(std::string& row) const {
  Names(row, delimiter_, "fe_t");
  Names(row, delimiter_, "fe_pr");
  row += delimiter_;
  row += "pr_from";
}

void StandardScoreFields::Perspective(std::string& row, const SheetStandings& standings) {
  filled_ = 0;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Figure(standings[scale].t);
  }
  int fromDistribution = 0;
  for (int scale = 1; scale <= kScaleCount; ++scale) {
    Figure(standings[scale].pr);
    fromDistribution += standings[scale].prFrom == RankSource::Distribution ? 1 : 0;
  }
  Put(delimiter_);
  Put(RanksFromText(fromDistribution == 0             ? std::optional(RankSource::Normal)
                    : fromDistribution == kScaleCount ? std::optional(RankSource::Distribution)
                                                      : std::nullopt));
  row.append(fields_.data(), filled_);
}

void StandardScoreFields::EmptyPerspective(std::string& row) const {
  row.append(std::size_t{2} * kScaleCount + 1, delimiter_);
}

void StandardScoreFields::Put(char character) {
  fields_[filled_++] = character;
}

void StandardScoreFields::Put(std::string_view text) {
  std::memcpy(&fields_[filled_], text.data(), text.size());
  filled_ += text.size();
}

void StandardScoreFields::Figure(const NormFigure& figure) {
  Put(delimiter_);
  if (figure.value) {
    Real(*figure.value);
  }
}

void StandardScoreFields::Real(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  // Fibonacci hashing of the bits: near values spread over the pairs of slots. Each pair holds
  // the text written last first, and the one before it: two values that meet in one pair both
  // stay.
  constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15U;
  const std::size_t first = 2 * static_cast<std::size_t>((bits * kSpread) >> (64 - kTextSlotBits));
  RealText& kept = texts_[first];
  if (kept.size == 0 || kept.bits != bits) {
    RealText& before = texts_[first + 1];
    if (before.size != 0 && before.bits == bits) {
      std::swap(kept, before);
    } else {
      before = kept;
      ShortestRealBuffer buffer;
      const std::string_view text = FormatShortestReal(value, decimal_, buffer);
      kept.bits = bits;
      kept.size = static_cast<std::uint8_t>(text.size());
      std::ranges::copy(text, kept.text.begin());
    }
  }
  // The whole slot is copied, a fixed size the compiler copies in two moves; fields_ has room
  // for it after every field.
  std::memcpy(&fields_[filled_], kept.text.data(), kept.text.size());
  filled_ += kept.size;
}
