#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The names given to the raters' perspectives on the command line: their order
// (--perspective-order), other spellings of one (--perspective-alias SPELLING=NAME), the pool
// for the raters of perspectives below their minimum (--pool-small NAME), and the minimum of
// single perspectives (--min-raters NAME=K). Compared after case folding, since survey exports
// spell the same role in several ways.
struct PerspectiveNaming {
  std::vector<std::string> order;
  std::vector<std::pair<std::string, std::string>> aliases;  // spelling, perspective
  std::optional<std::string> pool;
  std::vector<std::pair<std::string, int>> minimums;

  bool Empty() const { return order.empty() && aliases.empty() && !pool && minimums.empty(); }
  // The perspective a spelling names: an alias's target, or the spelling itself.
  std::string_view Resolved(std::string_view spelling) const;
  // The index of the alias that this spelling is; negative when it is none.
  int AliasOf(std::string_view spelling) const;
};

// What a check of the names against the table's perspectives needs: the perspectives as named
// (targets of aliases in place of their spellings), whether a row has each, and which aliases
// a row spelt.
struct PerspectivesSeen {
  std::vector<std::string> names;
  std::vector<bool> inRows;  // beside names
  std::vector<bool> aliasesSpelt;
  // The perspectives of the rows, in the order first seen there.
  std::vector<std::string> inTable;
};

// Raises UsageError for a name that no row of the raters' table (`otherPath`) has, an alias
// that no row spells, or a pool named like a perspective some row has: a typo would otherwise
// silently leave raters out. The message lists the table's perspectives.
void CheckPerspectiveNames(const PerspectiveNaming& naming, const PerspectivesSeen& seen,
                           const std::string& otherPath);

// The options' text of a list of names: "Kolleg/in", "Vorgesetzte/r".
std::string QuotedNames(const std::vector<std::string>& names);
