#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/standard_scores.h"

// The columns a table gains when its persons are scored against a norm set, after all of
// today's (norm_group included), each field appended with the delimiter before it:
//
// se_t_1..6, se_pr_1..6, se_ci_low_1..6, se_ci_high_1..6, fe_t_1..6, fe_pr_1..6,
// fe_ci_low_1..6, fe_ci_high_1..6, pr_from, r_t, diff_1..6, diff_critical_1..6,
// diff_significant_1..6, note.
//
// The rows of the perspectives gain fe_t_1..6, fe_pr_1..6 and pr_from of each perspective's
// mean. Reals are written as r is (the shortest text that reads back the same double, with the
// table's decimal symbol); a figure that cannot be worked out is empty, and `note` says why,
// reason by reason: "no reliability: se_ci 1-6, fe_ci 1-6, diff_critical 1-6,
// diff_significant 1-6" (se_ci for both ends of the interval).
class StandardScoreFields {
 public:
  explicit StandardScoreFields(char delimiter);

  void Header(std::string& row) const;
  void Scored(std::string& row, const StandardScores& scores);
  // A person not scored: every field empty.
  void Empty(std::string& row) const;

  void PerspectiveHeader(std::string& row) const;
  void Perspective(std::string& row, const SheetStandings& standings);
  void EmptyPerspective(std::string& row) const;

 private:
  // A real and its text. Most rows repeat the few values of a column (a T-value is one of some
  // thirty for whole sums, the critical difference one for everyone with one external
  // assessment), and writing a real's shortest text costs more than the rest of the row, so the
  // texts written last are kept by the value's bits.
  struct RealText {
    std::uint64_t bits = 0;
    std::uint8_t size = 0;  // 0: none kept
    std::array<char, 31> text{};
  };

  // Each adds to fields_.
  void Put(char character);
  void Put(std::string_view text);
  void Figure(const NormFigure& figure);  // the delimiter, then the figure if there is one
  void Real(double value);

  // Why each figure the note speaks of is missing (None where it is not): t, pr and ci of both
  // assessments, diff, diff_critical and diff_significant of each scale, r_t.
  using NoteReasons = std::array<NoFigure, 3 * 2 * kScaleCount + 3 * kScaleCount + 1>;
  static NoteReasons NoteReasonsOf(const StandardScores& scores);

  char delimiter_;
  char decimal_;
  std::vector<RealText> texts_;
  // A row's fields but the note, as they are put together, and how many chars of it are.
  std::vector<char> fields_;
  std::size_t filled_ = 0;
  // The note's fields last written, with the reasons each says: a note is made of them only,
  // and the rows of a run lack the same few figures for the same reasons (one set of them for
  // each norm group). At most kKeptNotes, the oldest written over first.
  struct KeptNote {
    NoteReasons reasons;
    std::string field;
  };
  static constexpr std::size_t kKeptNotes = 16;
  std::vector<KeptNote> notes_;
  std::size_t oldestNote_ = 0;
};

// What the note column says of the figures of `scores` that could not be worked out; empty
// when every one could.
std::string StandardScoresNote(const StandardScores& scores);

// "1-6", "2", "1, 3-4": the scales of a list, in order, runs joined.
std::string ScaleListText(const OneBasedArray<bool, kScaleCount>& scales);
