#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "inputs/by_id.h"
#include "inputs/form_join.h"
#include "inputs/perspective_naming.h"
#include "model/rater_report.h"
#include "model/rater_scores.h"
#include "tables/answer_table.h"

// A rater's row of the external assessments that could not be read: left out of the person's
// figures, and said.
struct UnreadRating {
  long line = 0;
  std::string reason;
  // The fault, as a printed report names it, and the item it is about (0 for none).
  RatingFault fault = RatingFault::Unreadable;
  int item = 0;
  // The perspective as the row names it (after its alias), and its index among the run's
  // perspectives; negative when it is none of them.
  std::string perspectiveName;
  int perspective = -1;
};

// One person of two forms with several raters: the self-assessment and every rating that could
// be read, with its perspective; valid until the next person is read.
struct RatedPerson {
  std::string_view source;
  long line = 0;  // of the self-assessment; 0 when the person has none
  AnswerValues self;
  std::vector<Rating> ratings;
  std::vector<long> ratingLines;  // beside `ratings`
  std::vector<UnreadRating> unread;
  // Why the person cannot be scored (no self-assessment, no rater, the self-assessment not
  // readable, named twice); empty when they can. `reason` is its kind.
  std::string error;
  Reason reason;
  // The text of the norm group column of the self-assessment's row, without the blanks around
  // it; empty without such a column or row.
  std::string_view normGroup;
};

// A rater's row read ahead of its person, with what it holds copied.
struct PendingRating {
  std::string id;
  std::string key;  // the id as ids are compared (IdKey)
  long line = 0;
  AnswerValues values;
  std::string perspective;
  std::string error;    // why it is left out; empty when it counts
  UnreadRating unread;  // when it is left out
};

// The self-assessments of one table joined on the id (in NFC, see IdKey; a person is named as
// first seen) with the external assessments of another, where every row of the other is one
// rater of the person it names: one person per id, in the order of the self-assessments, then
// the persons found only among the raters. The perspective
// of each rater comes from a column of the raters' table, compared after trimming blanks and
// without regard to letter case, and named as first seen; without such a column all raters are
// one perspective. The naming puts the perspectives it orders first, counts an alias's
// spelling as its perspective and adds the pool last; the names it gives are checked against
// the perspectives of the table, which is then read whole first. Both tables are read first for
// their ids alone. When both are sorted by id
// (the self-assessments without a repeated id), the raters are read along with the
// self-assessments, one person's at a time. Otherwise they are held in memory (36 bytes and a
// few more a rating), and a person named twice among the self-assessments is known at their
// first row. Perspectives() grows as ratings are read.
class RatedForms {
 public:
  // Raises TiralError with the table's path in the message when a table or its header cannot
  // be used (also when the perspective column is missing).
  // Raises UsageError when the naming gives a perspective the table has not.
  // `groupName` names the column of the self-assessments that says each person's norm group.
  RatedForms(std::string selfPath, std::string otherPath, std::optional<std::string> idName,
             std::optional<std::string> perspectiveName, TableReading reading,
             PerspectiveNaming naming = {}, std::optional<std::string> groupName = {});

  bool Next(RatedPerson& person);
  // The perspectives in the order they first appear among the raters; one unnamed without a
  // perspective column.
  const std::vector<std::string>& Perspectives() const { return perspectives_; }
  std::optional<double> ShareRead() const { return self_.ShareRead(); }
  const std::string& OtherPath() const { return otherPath_; }
  // Whether the raters are read one person at a time (both tables sorted by id).
  bool Streaming() const { return streaming_; }

 private:
  struct HeldRating {
    std::array<std::uint8_t, kItemCount> values{};
    std::uint16_t perspective = 0;
    bool readable = true;
    long line = 0;
  };
  using Raters = std::vector<HeldRating>;

  // The self-assessments, with the norm group column when `withGroup`.
  AnswerTable OpenSelf(bool withGroup = false) const;
  void OpenOthers(std::optional<AnswerTable>& table) const;
  static bool SortedIds(AnswerTable& table, const std::string& path, bool strictly);
  void HoldRatings();
  // Why the rater's row is left out of its person's figures; empty when it counts.
  std::string RatingError(const AnswerRow& row) const;
  UnreadRating UnreadOf(const AnswerRow& row, std::string reason) const;
  // The index of a perspective, added when new; `inRow` when a row gives it.
  int PerspectiveOf(std::string_view spelling, bool inRow = true);
  int KnownPerspective(std::string_view name) const;
  void ReadPerspectives();
  void CheckNames();
  bool NextPending();
  void SkipPending();
  bool NextStreaming(RatedPerson& person);
  void Fill(const Raters& raters, RatedPerson& person) const;
  bool NextSelf(RatedPerson& person);
  bool NextRatersOnly(RatedPerson& person);

  std::string selfPath_;
  std::string otherPath_;
  std::optional<std::string> idName_;
  std::optional<std::string> perspectiveName_;
  std::optional<std::string> groupName_;
  TableReading reading_;
  bool streaming_ = false;
  std::optional<AnswerTable> others_;
  std::optional<PendingRating> pending_;
  std::vector<std::string> ratersOnly_;  // ids of the raters only, while streaming
  std::string ratersOnlyKey_;            // the last of them as ids are compared
  IdKey key_;
  FormJoin<Raters> join_;                                 // when the raters are held
  std::unordered_map<long, UnreadRating> unreadRatings_;  // by the line
  PerspectiveNaming naming_;
  std::vector<std::string> perspectives_;
  std::vector<std::string> foldedPerspectives_;
  std::vector<bool> inRows_;             // beside perspectives_
  std::vector<std::size_t> tableOrder_;  // of those in rows, as first seen there
  std::vector<bool> aliasesSpelt_;
  AnswerTable self_;
  AnswerRow row_;
  bool selfDone_ = false;
  std::size_t nextRaters_ = 0;
};
