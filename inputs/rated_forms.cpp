/*
 * Joins two tables by id and hands out one person per call of Next: first the self-assessments
 * with their raters' rows, then the ids found among the raters alone. The constructor scans the
 * ids of both tables and settles how the join runs. Sorted tables are merged, with one rater's row
 * read ahead in pending_; otherwise the ratings are gathered by id in join_ beforehand. Both ways
 * give perspectives their index through PerspectiveOf, so ratings carry an index into
 * perspectives_, which may still grow while a merge runs.
 */
#include "inputs/rated_forms.h"

#include <limits>
#include <utility>

#include "model/tiral_error.h"
#include "tables/case_folding.h"
#include "tables/id_text.h"
#include "tables/in_table.h"

namespace {

// Perspectives are told apart by a 16-bit index.
constexpr std::size_t kMostPerspectives = std::numeric_limits<std::uint16_t>::max();

}  // namespace

// OpenSelf(true) runs in the initializer list and reads selfPath_, idName_, groupName_ and
// reading_, so self_ must stay declared after them in the class. In the same way aliasesSpelt_
// takes its size from naming_, which has to come before it.
RatedForms::RatedForms(std::string selfPath, std::string otherPath,
                       std::optional<std::string> idName,
                       std::optional<std::string> perspectiveName, TableReading reading,
                       PerspectiveNaming naming, std::optional<std::string> groupName)
    : selfPath_(std::move(selfPath)),
      otherPath_(std::move(otherPath)),
      idName_(std::move(idName)),
      perspectiveName_(std::move(perspectiveName)),
      groupName_(std::move(groupName)),
      reading_(std::move(reading)),
      naming_(std::move(naming)),
      aliasesSpelt_(naming_.aliases.size(), false),
      self_(OpenSelf(true)) {
  // Without a perspective column ratings are given index 0 directly, so one unnamed perspective
  // has to stand there before any is read.
  if (!perspectiveName_) {
    PerspectiveOf("", false);
  }
  // Added before any row is read, so the ordered names take the lowest indexes. They are not
  // marked as seen in a row, which lets CheckNames tell them from names the table really has.
  for (const std::string& name : naming_.order) {
    PerspectiveOf(name, false);
  }
  {
    // These readers are used up by the id scan and closed with the block; the rows are read later
    // from fresh ones. Raters may repeat an id, one row per rater, but a repeated self-assessment
    // id rules out merging.
    std::optional<AnswerTable> otherIds;
    OpenOthers(otherIds);
    AnswerTable selfIds = OpenSelf();
    streaming_ = SortedIds(*otherIds, otherPath_, false) && SortedIds(selfIds, selfPath_, true);
  }
  if (streaming_) {
    // The names can only be checked against every perspective of the table.
    if (!naming_.Empty()) {
      ReadPerspectives();
      CheckNames();
    }
    // Opened again from the first row, with one row read ahead, because NextStreaming expects
    // pending_ to hold the first rater not yet handed out.
    OpenOthers(others_);
    NextPending();
    return;
  }
  // Reading the ratings also collects the perspectives, so the names can be checked afterwards
  // without another pass over the table.
  HoldRatings();
  if (!naming_.Empty()) {
    CheckNames();
  }
  // A reader of its own, so that self_ still stands before its first row when Next is called.
  AnswerTable ids = OpenSelf();
  join_.CountSelfIds(ids, selfPath_);
}

// Every readable rating's perspective, in the order of the table.
void RatedForms::ReadPerspectives() {
  std::optional<AnswerTable> others;
  OpenOthers(others);
  AnswerRow row;
  while (InTable(otherPath_, [&] { return others->Next(row); })) {
    // A perspective found in unreadable rows alone does not count as one of the table.
    if (!row.id.empty() && RatingError(row).empty()) {
      PerspectiveOf(row.extra);
    }
  }
}

// The pool comes after the perspectives of the table unless the order places it.
void RatedForms::CheckNames() {
  std::vector<std::string> inTable;
  inTable.reserve(tableOrder_.size());
  // perspectives_ starts with the ordered names, so the table's own order is rebuilt from
  // tableOrder_. With the order B, A and rows naming A, B, C, perspectives_ is B, A, C,
  // tableOrder_ is 1, 0, 2 and inTable becomes A, B, C.
  for (const std::size_t at : tableOrder_) {
    inTable.push_back(perspectives_[at]);
  }
  CheckPerspectiveNames(naming_, {perspectives_, inRows_, aliasesSpelt_, inTable}, otherPath_);
  // Added after the check, so the pool is not among the names checked unless the order or a row
  // gave it. If it is already there, PerspectiveOf finds it and adds nothing.
  if (naming_.pool) {
    PerspectiveOf(*naming_.pool, false);
  }
}

AnswerTable RatedForms::OpenSelf(bool withGroup) const {
  return InTable(selfPath_, [&] {
    return AnswerTable(selfPath_, TableForm::SelfAssessments, idName_, reading_,
                       withGroup ? groupName_ : std::nullopt);
  });
}

// Opens the raters' table into `table` (not movable, so made in place).
void RatedForms::OpenOthers(std::optional<AnswerTable>& table) const {
  InTable(otherPath_, [&] {
    if (perspectiveName_) {
      table.emplace(otherPath_, TableForm::ExternalAssessments, idName_, reading_,
                    *perspectiveName_);
    } else {
      table.emplace(otherPath_, TableForm::ExternalAssessments, idName_, reading_);
    }
  });
}

// Whether the table's ids follow each other in byte order (each above the one before when
// `strictly`); rows without an id count as unsorted.
bool RatedForms::SortedIds(AnswerTable& table, const std::string& path, bool strictly) {
  std::string previous;
  bool first = true;
  std::string_view id;
  long line = 0;
  IdKey key;
  while (InTable(path, [&] { return table.NextId(id, line); })) {
    const std::string_view current = key.Of(id);
    // Ids 1, 2, 2, 3 pass for the raters but not when strictly. The order is by bytes, not by
    // number: 9 followed by 10 counts as unsorted, since "10" is below "9". An empty table counts
    // as sorted.
    if (id.empty() || (!first && (strictly ? current <= previous : current < previous))) {
      return false;
    }
    previous.assign(current);
    first = false;
  }
  return true;
}

std::string RatedForms::RatingError(const AnswerRow& row) const {
  if (!row.error.empty()) {
    return row.error;
  }
  // Checked after the row's own error, which is the one told when both apply.
  if (perspectiveName_ && row.extra.empty()) {
    return "line " + std::to_string(row.line) + ": the perspective (\"" + *perspectiveName_ +
           "\") is empty";
  }
  return {};
}

UnreadRating RatedForms::UnreadOf(const AnswerRow& row, std::string reason) const {
  UnreadRating unread;
  unread.line = row.line;
  unread.reason = std::move(reason);
  // A fault tied to an item comes first. A row with an error but no item keeps the default,
  // Unreadable; NoPerspective is left for rows whose sole fault is the empty perspective.
  if (row.errorItem != 0) {
    unread.fault = row.errorUnanswered ? RatingFault::Unanswered : RatingFault::NotAnAnswer;
    unread.item = row.errorItem;
  } else if (perspectiveName_ && row.error.empty()) {
    unread.fault = RatingFault::NoPerspective;
  }
  // An unreadable row adds no perspective, so the index may be negative here although a later row
  // brings the name in. NextStreaming and Fill look it up once more.
  if (perspectiveName_ && !row.extra.empty()) {
    unread.perspectiveName = naming_.Resolved(row.extra);
    unread.perspective = KnownPerspective(row.extra);
  }
  return unread;
}

// Looks a name up as PerspectiveOf does, alias first and then letter case, but never adds it; -1
// when it is not known yet.
int RatedForms::KnownPerspective(std::string_view name) const {
  const std::string folded = CaseFolded(naming_.Resolved(name));
  for (std::size_t at = 0; at < foldedPerspectives_.size(); ++at) {
    if (foldedPerspectives_[at] == folded) {
      return static_cast<int>(at);
    }
  }
  return -1;
}

int RatedForms::PerspectiveOf(std::string_view spelling, bool inRow) {
  // Only a spelling from a row marks an alias as used; names from the order or the pool do not.
  const int alias = inRow ? naming_.AliasOf(spelling) : -1;
  if (alias >= 0) {
    aliasesSpelt_[static_cast<std::size_t>(alias)] = true;
  }
  const std::string_view name = naming_.Resolved(spelling);
  std::string folded = CaseFolded(name);
  for (std::size_t at = 0; at < foldedPerspectives_.size(); ++at) {
    if (foldedPerspectives_[at] == folded) {
      // The first row to name a perspective the order had already added: it keeps its index and
      // takes its place in tableOrder_.
      if (inRow && !inRows_[at]) {
        inRows_[at] = true;
        tableOrder_.push_back(at);
      }
      return static_cast<int>(at);
    }
  }
  // With at most 65535 perspectives the highest index is 65534, which fits the 16 bits of a held
  // rating.
  if (perspectives_.size() == kMostPerspectives) {
    throw TiralError(otherPath_ + ": more than " + std::to_string(kMostPerspectives) +
                     " perspectives");
  }
  // perspectives_, foldedPerspectives_ and inRows_ share one index and must grow together.
  perspectives_.emplace_back(name);
  foldedPerspectives_.push_back(std::move(folded));
  inRows_.push_back(inRow);
  if (inRow) {
    tableOrder_.push_back(perspectives_.size() - 1);
  }
  return static_cast<int>(perspectives_.size() - 1);
}

void RatedForms::HoldRatings() {
  std::optional<AnswerTable> others;
  OpenOthers(others);
  AnswerRow row;
  while (InTable(otherPath_, [&] { return others->Next(row); })) {
    if (row.id.empty()) {
      join_.AddOtherWithoutId(row.line);
      continue;
    }
    // The rating is added to its person before it is checked, so an unreadable one keeps its place
    // among the raters. Its details go to unreadRatings_ under the line number, by which Fill
    // finds them again.
    HeldRating& rating = join_.AddOther(row.id, row.line).first->held.emplace_back();
    rating.line = row.line;
    std::string error = RatingError(row);
    if (!error.empty()) {
      rating.readable = false;
      unreadRatings_.emplace(row.line, UnreadOf(row, std::move(error)));
      continue;
    }
    rating.perspective =
        static_cast<std::uint16_t>(perspectiveName_ ? PerspectiveOf(row.extra) : 0);
    // Items count from 1 and the held array from 0, so item 1 goes to place 0; Fill shifts them
    // back.
    for (int item = 1; item <= kItemCount; ++item) {
      rating.values[static_cast<std::size_t>(item - 1)] =
          static_cast<std::uint8_t>(row.feValues[item]);
    }
  }
}

// Reads the next rater's row ahead; false (and nothing pending) after the last.
bool RatedForms::NextPending() {
  AnswerRow row;
  if (!InTable(otherPath_, [&] { return others_->Next(row); })) {
    pending_.reset();
    return false;
  }
  // The row is local to this call, so what is needed later is copied. The perspective stays as
  // spelt and gets its index when the row is used or skipped.
  pending_.emplace();
  pending_->id.assign(row.id);
  pending_->key.assign(key_.Of(row.id));
  pending_->line = row.line;
  pending_->values = row.feValues;
  pending_->perspective.assign(row.extra);
  pending_->error = RatingError(row);
  if (!pending_->error.empty()) {
    pending_->unread = UnreadOf(row, pending_->error);
  }
  return true;
}

// A rater's row of an id without a self-assessment: kept by its id alone, its perspective named
// as when the ratings are held.
void RatedForms::SkipPending() {
  // Comparing with the last id kept is enough because the raters are sorted: rows of 4, 4, 5 leave
  // 4 and 5.
  if (ratersOnly_.empty() || ratersOnlyKey_ != pending_->key) {
    ratersOnly_.push_back(pending_->id);
    ratersOnlyKey_ = pending_->key;
  }
  if (perspectiveName_ && pending_->error.empty()) {
    PerspectiveOf(pending_->perspective);
  }
  NextPending();
}

// Both tables sorted by id: the raters' rows of the self-assessment's id are read now; rows of
// ids before it are persons among the raters only, kept for the end by their id alone.
bool RatedForms::NextStreaming(RatedPerson& person) {
  if (!InTable(selfPath_, [&] { return self_.Next(row_); })) {
    return false;
  }
  const std::string_view id = row_.id;
  person.source = id;
  person.line = row_.line;
  person.self = row_.seValues;
  person.normGroup = row_.extra;
  // Copied because NextPending uses key_ for the raters' ids while this key is still being
  // compared.
  const std::string selfKey(key_.Of(id));
  // Self-assessment ids strictly rise, so a rater below this one can match no later person. With
  // persons 2, 5 and raters 1, 2, 2, 6, the 1 is skipped, both 2s go to person 2, and 5 finds 6
  // pending and has no rater.
  while (pending_ && pending_->key < selfKey) {
    SkipPending();
  }
  while (pending_ && pending_->key == selfKey) {
    if (!pending_->error.empty()) {
      person.unread.push_back(pending_->unread);
    } else {
      Rating& rating = person.ratings.emplace_back();
      rating.values = pending_->values;
      rating.perspective = perspectiveName_ ? PerspectiveOf(pending_->perspective) : 0;
      person.ratingLines.push_back(pending_->line);
    }
    NextPending();
  }
  // A perspective first seen after an unreadable rating of the person is known now.
  for (UnreadRating& unread : person.unread) {
    if (unread.perspective < 0 && !unread.perspectiveName.empty()) {
      unread.perspective = KnownPerspective(unread.perspectiveName);
    }
  }
  // Unreadable ratings still count as raters here: a person who has nothing else is not told as
  // lacking an external assessment.
  if (person.ratings.empty() && person.unread.empty()) {
    person.error = NoExternalAssessment(id);
    person.reason = kNoExternalAssessmentReason;
  } else if (!row_.error.empty()) {
    person.error = std::string(kSelfTable) + ", " + row_.error;
    person.reason = row_.reason;
  }
  return true;
}

// Runs after all held ratings were read, so a perspective still unknown when its unreadable row
// was met can be found now.
void RatedForms::Fill(const Raters& raters, RatedPerson& person) const {
  for (const HeldRating& held : raters) {
    if (!held.readable) {
      UnreadRating& unread = person.unread.emplace_back(unreadRatings_.at(held.line));
      if (unread.perspective < 0 && !unread.perspectiveName.empty()) {
        unread.perspective = KnownPerspective(unread.perspectiveName);
      }
      continue;
    }
    Rating& rating = person.ratings.emplace_back();
    rating.perspective = held.perspective;
    for (int item = 1; item <= kItemCount; ++item) {
      rating.values[item] = held.values[static_cast<std::size_t>(item - 1)];
    }
    person.ratingLines.push_back(held.line);
  }
}

bool RatedForms::Next(RatedPerson& person) {
  person.ratings.clear();
  person.ratingLines.clear();
  person.unread.clear();
  person.error.clear();
  person.reason = {};
  if (!selfDone_) {
    if (streaming_ ? NextStreaming(person) : NextSelf(person)) {
      return true;
    }
    selfDone_ = true;
    // Raters left after the last self-assessment have no person there. They must be moved to
    // ratersOnly_ before the first of them is handed out, because person.source points into that
    // list and it must not grow any more. Nothing is pending when the ratings are held.
    while (pending_) {
      SkipPending();
    }
  }
  return NextRatersOnly(person);
}

bool RatedForms::NextSelf(RatedPerson& person) {
  while (InTable(selfPath_, [&] { return self_.Next(row_); })) {
    const std::string_view id = row_.id;
    person.source = id;
    person.line = row_.line;
    person.self = row_.seValues;
    person.normGroup = row_.extra;
    FormJoin<Raters>::Other* raters = nullptr;
    if (!join_.JoinSelf(id, row_.line, raters, person.error, person.reason)) {
      continue;  // a later row of a person already told
    }
    if (raters != nullptr) {
      Fill(raters->held, person);
    }
    // An error from the join goes before the row's own, so the latter is told only when the join
    // found none.
    if (person.error.empty() && !row_.error.empty()) {
      person.error = std::string(kSelfTable) + ", " + row_.error;
      person.reason = row_.reason;
    }
    return true;
  }
  return false;
}

bool RatedForms::NextRatersOnly(RatedPerson& person) {
  // The person before may have left these set; a person known from the raters alone has no
  // self-assessment row to take them from.
  person.line = 0;
  person.normGroup = {};
  if (streaming_) {
    if (nextRaters_ < ratersOnly_.size()) {
      const std::string& id = ratersOnly_[nextRaters_++];
      person.source = id;
      person.error = NoSelfAssessment(id);
      person.reason = kNoSelfAssessmentReason;
      return true;
    }
    return false;
  }
  const FormJoin<Raters>::Other* raters = nullptr;
  long line = 0;
  return join_.NextOtherOnly(person.source, raters, line, person.error, person.reason);
}
