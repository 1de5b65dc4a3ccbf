#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "files/norm_file.h"
#include "model/locale_symbols.h"
#include "model/norm_set.h"

// What a --norms FILE holds, whichever kind it is: the two tables of a norm file of 24 lines,
// or a norm set. Its first line decides (IsNormSetFile).
using NormsOfFile = std::variant<NormTables, NormSet>;

// Reads the file as the kind it is: a norm file with these number symbols (`symbolsFrom` as
// ReadNormTables takes it), a norm set with its decimal point. Raises what either reader raises.
NormsOfFile ReadNormsFile(const std::string& path, const LocaleSymbols& symbols,
                          std::string_view symbolsFrom = {});
