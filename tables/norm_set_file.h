#pragma once

#include <string>
#include <string_view>

#include "model/norm_set.h"
#include "system/atomic_file_writer.h"

// A norm set as a file: a UTF-8 CSV table (comma, decimal point) with exactly the header below,
// one row per group, assessment and scale, after lines beginning with '#' that describe it, so
// that R reads it with read.csv(FILE, comment.char = "#"). `n`, `reliability` and
// `distribution` may be empty; a distribution is SUM:COUNT pairs separated by blanks.
inline constexpr std::string_view kNormSetHeader =
    "group,assessment,scale,n,mean,sd,reliability,distribution";

// Whether the file is a norm set rather than a norm file of 24 lines, as its first line tells:
// a description line ('#') or the header. A file that cannot be read is taken for a norm file,
// whose reading then says why.
bool IsNormSetFile(const std::string& path);

// Reads a norm set. Groups are compared as ids are, without the blanks around them and without
// regard to letter case, and named as first seen. Raises the file error, or TiralError naming the
// line and the reason: a row that is not as above, a group without all twelve rows or with one
// twice, a reliability outside [0, 1), a distribution that does not add up to n.
NormSet ReadNormSet(const std::string& path);

// Writes the set so that ReadNormSet reads it back as it is (reals in their shortest text), then
// puts it in place. Raises the file error.
void WriteNormSet(AtomicFileWriter& writer, const NormSet& set);

// The key two group names are compared by.
std::string NormGroupKey(std::string_view name);

// The group of the set with this name, compared as groups are. Raises TiralError, "the norm set
// has no group "X"; its groups: "A", "B"", for a name it has not.
std::size_t NormGroupNamed(const NormSet& set, std::string_view name);

// "\"A\", \"B\"": the names of the set's groups in quotes, in its order.
std::string NormGroupNames(const NormSet& set);
