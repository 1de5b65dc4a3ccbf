/*
 * Turns the spellings of perspectives into their names, and checks the names given as options
 * against those found in the raters' table. Names are compared after case folding. An alias is
 * followed one step: its target is not looked up as a spelling again. The check relies on
 * PerspectivesSeen being filled from the rows beforehand.
 */
#include "inputs/perspective_naming.h"

#include "cli/argument_list.h"
#include "model/tiral_error.h"
#include "tables/case_folding.h"

namespace {

bool SameName(std::string_view left, std::string_view right) {
  return CaseFolded(left) == CaseFolded(right);
}

}  // namespace

std::string_view PerspectiveNaming::Resolved(std::string_view spelling) const {
  const int alias = AliasOf(spelling);
  // The view is of the argument or of the alias's stored target, and is valid no longer than that
  // text.
  return alias < 0 ? spelling : std::string_view(aliases[static_cast<std::size_t>(alias)].second);
}

int PerspectiveNaming::AliasOf(std::string_view spelling) const {
  if (aliases.empty()) {
    return -1;
  }
  const std::string folded = CaseFolded(spelling);
  // The first match wins: with the aliases Peer=A and PEER=B, "peer" names A.
  for (std::size_t at = 0; at < aliases.size(); ++at) {
    if (CaseFolded(aliases[at].first) == folded) {
      return static_cast<int>(at);
    }
  }
  return -1;
}

std::string QuotedNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    text += (text.empty() ? "\"" : ", \"") + name + "\"";
  }
  return text;
}

void CheckPerspectiveNames(const PerspectiveNaming& naming, const PerspectivesSeen& seen,
                           const std::string& otherPath) {
  const std::vector<std::string>& table = seen.inTable;
  const auto inRows = [&](std::string_view name) {
    for (std::size_t at = 0; at < seen.names.size(); ++at) {
      // A name can be in the list without any row having it, so the flag beside it decides.
      if (seen.inRows[at] && SameName(seen.names[at], naming.Resolved(name))) {
        return true;
      }
    }
    return false;
  };
  const auto refuse = [&](const std::string& option, const std::string& problem) {
    // Throws each time, so the first problem found is the one reported.
    throw UsageError(option + " " + problem + "; the perspectives of " + otherPath + " are " +
                     (table.empty() ? std::string("none") : QuotedNames(table)));
  };
  const auto isPool = [&](std::string_view name) {
    return naming.pool && SameName(*naming.pool, naming.Resolved(name));
  };
  for (std::size_t at = 0; at < naming.aliases.size(); ++at) {
    if (!seen.aliasesSpelt[at]) {
      refuse("--perspective-alias",
             "names \"" + naming.aliases[at].first + "\", a spelling no row has");
    }
  }
  for (const std::string& name : naming.order) {
    // The pool may be ordered or given a minimum although no row names it.
    if (!inRows(name) && !isPool(name)) {
      refuse("--perspective-order", "names \"" + name + "\", a perspective no row has");
    }
  }
  for (const auto& [name, minimum] : naming.minimums) {
    if (!inRows(name) && !isPool(name)) {
      refuse("--min-raters", "names \"" + name + "\", a perspective no row has");
    }
  }
  if (naming.pool && inRows(*naming.pool)) {
    refuse("--pool-small",
           "names \"" + *naming.pool +
               "\", a perspective some rows have; the pool needs a name of its own");
  }
}
