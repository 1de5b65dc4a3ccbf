/*
 * Returns either kind of norms in one variant; the number symbols matter for the norm file alone.
 */
#include "tables/norms_file.h"

#include "tables/norm_set_file.h"

NormsOfFile ReadNormsFile(const std::string& path, const LocaleSymbols& symbols,
                          std::string_view symbolsFrom) {
  if (IsNormSetFile(path)) {
    return ReadNormSet(path);
  }
  return ReadNormTables(path, symbols, symbolsFrom);
}
