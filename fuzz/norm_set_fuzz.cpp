// The norm set reader either refuses a file with a message that names a line of it, or returns
// a set that holds what a norm set may hold: one group or more, all named or one unnamed, told
// apart as groups are compared; twelve rows each (the reader's checks); finite means, deviations
// of 0 or more, reliabilities in [0, 1), distributions whose sums rise and whose counts add up
// to n. Such a file is told from a norm file by its first line. What the set writes reads back
// as the same set, and writes again as the same bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_input_file.h"
#include "model/norm_set.h"
#include "model/tiral_error.h"
#include "property.h"
#include "system/atomic_file_writer.h"
#include "tables/norm_set_file.h"

namespace {

// The lines of the input as any text editor counts them: LF, CR LF and a lone CR end one.
long LineCount(std::string_view bytes) {
  long lines = 1;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes[at] == '\n' ||
        (bytes[at] == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'))) {
      ++lines;
    }
  }
  return lines;
}

// The line a refusal names: "line N: ".
std::optional<long> NamedLine(const std::string& message) {
  constexpr std::string_view kStart = "line ";
  if (!message.starts_with(kStart)) {
    return std::nullopt;
  }
  long line = 0;
  std::size_t at = kStart.size();
  while (at < message.size() && message[at] >= '0' && message[at] <= '9' && line < 100000000) {
    line = line * 10 + (message[at] - '0');
    ++at;
  }
  if (at == kStart.size() || message.compare(at, 2, ": ") != 0) {
    return std::nullopt;
  }
  return line;
}

void CheckScale(const ScaleNorms& norms) {
  Require(std::isfinite(norms.mean), "a mean is a finite number");
  Require(std::isfinite(norms.sd) && norms.sd >= 0.0, "a deviation is finite and not below 0");
  Require(!norms.reliability || (*norms.reliability >= 0.0 && *norms.reliability < 1.0),
          "a reliability lies in [0, 1)");
  Require(!norms.n || *norms.n >= 1, "n is 1 or more");
  if (norms.distribution.empty()) {
    return;
  }
  Require(norms.n.has_value(), "a distribution comes with n");
  std::uint64_t counted = 0;
  for (std::size_t at = 0; at < norms.distribution.size(); ++at) {
    const NormSum& sum = norms.distribution[at];
    Require(std::isfinite(sum.sum) && sum.count >= 1, "a distribution's pair is a sum and a count");
    Require(at == 0 || sum.sum > norms.distribution[at - 1].sum, "a distribution's sums rise");
    counted += sum.count;
  }
  Require(counted == *norms.n, "a distribution's counts add up to n");
}

void CheckSet(const NormSet& set) {
  Require(!set.groups.empty(), "a set holds a group at least");
  std::set<std::string> keys;
  for (const NormGroup& group : set.groups) {
    Require(group.name.empty() == set.groups.front().name.empty(),
            "every group is named, or the one group is not");
    Require(keys.insert(NormGroupKey(group.name)).second, "no two groups compare alike");
    for (int scale = 1; scale <= kScaleCount; ++scale) {
      CheckScale(group.se[scale]);
      CheckScale(group.fe[scale]);
    }
  }
  Require(set.HasGroups() || set.groups.size() == 1, "a set without groups holds one");
}

std::string Written(const NormSet& set) {
  const std::string& path = FuzzOutputPath();
  {
    AtomicFileWriter writer(path);
    WriteNormSet(writer, set);
  }
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = AsText(data, size);
  const std::string& path = WriteFuzzInput(data, size);
  NormSet set;
  try {
    set = ReadNormSet(path);
  } catch (const TiralError& error) {
    const std::optional<long> line = NamedLine(error.what());
    Require(line.has_value(), "a refusal names the line");
    // Or the one after the last, where the header or the rows that are missing would begin.
    Require(*line >= 1 && *line <= LineCount(bytes) + 1, "the line named is one of the file's");
    return 0;
  }
  CheckSet(set);
  Require(IsNormSetFile(path), "a set that reads is told from a norm file by its first line");

  const std::string first = Written(set);
  const std::string& written = FuzzOutputPath();
  NormSet again;
  try {
    again = ReadNormSet(written);
  } catch (const TiralError&) {
    Require(false, "what a set writes reads back");
  }
  Require(again == set, "what a set writes reads back as the same set");
  Require(Written(again) == first, "a set read back writes the same bytes");
  return 0;
}
