#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/norm_file.h"
#include "inputs/input_options.h"
#include "inputs/input_persons.h"
#include "model/locale_symbols.h"
#include "model/norm_set.h"
#include "model/reason.h"
#include "model/standard_scores.h"

// The kinds of a person whose norm group (--norm-group-column) gives no norms.
inline const Reason kEmptyNormGroupReason{"the norm group is empty", "ohne Normgruppe"};
inline const Reason kUnknownNormGroupReason{"the norm set has no norms for the person's group",
                                            "keine Normen f\u00fcr die Gruppe der Person"};

// The norms a run scores its persons against: one norm table for everyone (from a norm file of
// 24 lines, or none), or a norm set, of whose groups --norm-group chooses one for everyone and
// --norm-group-column each person's own. Each person's norms are chosen here and nowhere else.
class RunNorms {
 public:
  // What a person is scored against: the norm table, and the set's group it comes from (nothing
  // for a norm file); or no table, and why.
  struct Choice {
    const NormTables* tables = nullptr;
    const NormGroup* group = nullptr;
    std::string error;
    Reason reason;
    // The group's standings of whole sums at the run's level.
    const WholeSumStandings* standings = nullptr;
  };

  // Everyone against these tables (zeros where no norms are read: every sum in band 5).
  explicit RunNorms(NormTables tables = {});
  // A norm set, chosen among by the input's --norm-group or --norm-group-column. Raises
  // TiralError when they do not fit the set: a set with groups and neither, a group the set has
  // not, a choice in a set without groups (unless `columnMakesSet`: a set being made takes its
  // groups from the column). Raises "Floating point overflow" for a threshold beyond the doubles.
  RunNorms(NormSet set, const InputOptions& input, bool columnMakesSet = false);

  // Reads --norms FILE, either kind (ReadNormsFile), and chooses as above; a norm file does not
  // go with --norm-group, nor with --norm-group-column unless `columnMakesSet`.
  static RunNorms Read(const std::string& path, const LocaleSymbols& symbols,
                       std::string_view symbolsFrom, const InputOptions& input,
                       bool columnMakesSet = false);

  // The person's norms: by their group when the column chooses, else everyone's.
  Choice For(const PersonRead& person) const;
  // The norms of the group of that name, when each person's group chooses (else everyone's);
  // without the place of a row in the error.
  Choice ForGroup(std::string_view group) const;
  // The table everyone is scored against; nothing when each person's group chooses.
  const NormTables* Everyone() const { return byColumn_ ? nullptr : &tables_.front(); }
  // The set read, with all its groups; nothing for a norm file.
  const NormSet* Set() const { return set_ ? &*set_ : nullptr; }
  // The group everyone is scored against (the only one of a set without groups).
  const NormGroup* EveryonesGroup() const;
  bool ByColumn() const { return byColumn_; }

 private:
  std::optional<NormSet> set_;
  std::vector<NormTables> tables_;            // beside the set's groups, or the one of a norm file
  std::vector<WholeSumStandings> standings_;  // beside the set's groups
  std::size_t everyone_ = 0;                  // the group everyone is scored against
  bool byColumn_ = false;
  std::optional<std::string> column_;
  std::unordered_map<std::string, std::size_t> byKey_;  // NormGroupKey: the group
  // Each text of the column as met, with its group (kNoGroup: none): a table repeats a few
  // texts, and folding each row's again would cost a tenth of the scoring. At most kMostTexts.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
      return std::hash<std::string_view>{}(text);
    }
  };
  static constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);
  static constexpr std::size_t kMostTexts = 4096;
  mutable std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> byText_;
};

// "line 5: the norm group ("role") is empty": of a person whose row names no group.
std::string EmptyNormGroupMessage(const PersonRead& person, std::string_view column);
