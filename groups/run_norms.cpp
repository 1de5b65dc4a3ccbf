/*
 * Decides which norm table, group and standings a person is scored against. tables_ and standings_
 * are filled in the order of the set's groups, so one index serves all three; a norm file fills
 * just tables_. The constructor settles whether that index is fixed in everyone_ or comes from
 * each person's group, and throws when the options do not fit the norms. For passes the person's
 * group to ForGroup and puts the row's line in front of an error.
 */
#include "groups/run_norms.h"

#include <utility>
#include <variant>

#include "model/tiral_error.h"
#include "tables/norm_set_file.h"
#include "tables/norms_file.h"

namespace {

// Built up in place: "\"" + text + "\"" trips GCC 12's -Wrestrict at -O3.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// What --norm-group or --norm-group-column asks of norms that have no groups.
void RefuseChoice(const InputOptions& input, bool columnMakesSet, std::string_view norms) {
  // --norm-group is refused whatever columnMakesSet says; it lets just the column through.
  const bool column = input.normGroupColumn && !columnMakesSet;
  if (input.normGroup || column) {
    throw TiralError(std::string(input.normGroup ? "--norm-group" : "--norm-group-column") +
                     " picks a group of a norm set with groups, and this is " + std::string(norms));
  }
}

// "line 5: " of a person's row; nothing for a person without one.
std::string LinePlace(const PersonRead& person) {
  return person.Line() != 0 ? "line " + std::to_string(person.Line()) + ": " : std::string();
}

std::string EmptyNormGroupText(std::string_view column) {
  return "the norm group (" + Quoted(column) + ") is empty";
}

}  // namespace

std::string EmptyNormGroupMessage(const PersonRead& person, std::string_view column) {
  return LinePlace(person) + EmptyNormGroupText(column);
}

// everyone_ stays 0, the index of this one table, and standings_ stays empty, which is why
// ForGroup checks set_ before it takes a pointer into it.
RunNorms::RunNorms(NormTables tables) {
  tables_.push_back(tables);
}

RunNorms::RunNorms(NormSet set, const InputOptions& input, bool columnMakesSet)
    : set_(std::move(set)) {
  // The loop goes over set_ because the parameter has been moved from.
  for (const NormGroup& group : set_->groups) {
    tables_.push_back({NormRowsOf(group, Assessment::SE), NormRowsOf(group, Assessment::FE)});
    standings_.emplace_back(group, input.Confidence());
    byKey_.emplace(NormGroupKey(group.name), tables_.size() - 1);
  }
  if (!set_->HasGroups()) {
    RefuseChoice(input, columnMakesSet, "a norm set without groups");
    return;
  }
  // With both options given, the group for everyone wins and byColumn_ stays false.
  if (input.normGroup) {
    everyone_ = NormGroupNamed(*set_, *input.normGroup);
    return;
  }
  if (!input.normGroupColumn) {
    throw TiralError("the norm set has groups (" + NormGroupNames(*set_) +
                     "): give --norm-group NAME, the group for everyone, or --norm-group-column "
                     "COLUMN, the column that says each person's");
  }
  byColumn_ = true;
  column_ = input.normGroupColumn;
}

RunNorms RunNorms::Read(const std::string& path, const LocaleSymbols& symbols,
                        std::string_view symbolsFrom, const InputOptions& input,
                        bool columnMakesSet) {
  NormsOfFile norms = ReadNormsFile(path, symbols, symbolsFrom);
  if (NormTables* tables = std::get_if<NormTables>(&norms)) {
    RefuseChoice(input, columnMakesSet, "a norm file of 24 lines");
    return RunNorms(*tables);
  }
  return {std::move(std::get<NormSet>(norms)), input, columnMakesSet};
}

const NormGroup* RunNorms::EveryonesGroup() const {
  if (!set_ || byColumn_) {
    return nullptr;
  }
  return &set_->groups[everyone_];
}

RunNorms::Choice RunNorms::For(const PersonRead& person) const {
  Choice choice = ForGroup(byColumn_ ? person.NormGroup() : std::string_view());
  if (!choice.error.empty()) {
    choice.error = LinePlace(person) + choice.error;
  }
  return choice;
}

RunNorms::Choice RunNorms::ForGroup(std::string_view group) const {
  if (!byColumn_) {
    return {.tables = &tables_[everyone_],
            .group = EveryonesGroup(),
            .error = {},
            .reason = {},
            .standings = set_ ? &standings_[everyone_] : nullptr};
  }
  if (group.empty()) {
    return {.tables = nullptr,
            .group = nullptr,
            .error = EmptyNormGroupText(*column_),
            .reason = kEmptyNormGroupReason};
  }
  // Looks for the text as written first, and only then for its NormGroupKey. Misses are remembered
  // as kNoGroup too, so an unknown name is also folded just once while there is room. After 4096
  // texts, new ones go through byKey_ each time, with the same result. As this const method writes
  // to byText_, calls on one object from several threads need a lock.
  std::size_t at = kNoGroup;
  if (const auto met = byText_.find(group); met != byText_.end()) {
    at = met->second;
  } else {
    const auto found = byKey_.find(NormGroupKey(group));
    at = found == byKey_.end() ? kNoGroup : found->second;
    if (byText_.size() < kMostTexts) {
      byText_.emplace(std::string(group), at);
    }
  }
  if (at == kNoGroup) {
    return {.tables = nullptr,
            .group = nullptr,
            .error = "the norm set has no group " + Quoted(group),
            .reason = kUnknownNormGroupReason};
  }
  return {.tables = &tables_[at],
          .group = &set_->groups[at],
          .error = {},
          .reason = {},
          .standings = &standings_[at]};
}
