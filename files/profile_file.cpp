#include "files/profile_file.h"

#include <optional>

#include "files/integer_text.h"
#include "files/text_file_reader.h"
#include "model/number_text.h"
#include "model/tiral_error.h"
#include "system/atomic_file_writer.h"

namespace {

constexpr Assessment kFileOrder[] = {Assessment::SE, Assessment::FE};

}  // namespace

// Only 1..4 have a mark; anything else is refused like a line that is no number.
std::int32_t ConvertAnswerTextInFull(std::string_view text) {
  const std::optional<std::int32_t> value = ParseIntegerText(text);
  if (!value) {
    throw TiralError("\"" + std::string(text) + "\" is an invalid integer");
  }
  // A 5 is a valid integer but stops here, with a message of its own.
  if (*value < 1 || *value > kAnswerCount) {
    throw TiralError("\"" + std::string(text) + "\" is not an answer value (1..4)");
  }
  return *value;
}

void ReadProfileFile(const std::string& path, const AnswerTaker& take) {
  TextFileReader reader(path);
  for (const Assessment assessment : kFileOrder) {
    for (int item = 1; item <= kItemCount; ++item) {
      take(assessment, item, ConvertAnswerText(reader.ReadLine()));
    }
  }
}

void WriteProfileFile(const std::string& path, const AnswerValues& se, const AnswerValues& fe) {
  AtomicFileWriter writer(path);
  for (const Assessment assessment : kFileOrder) {
    const AnswerValues& values = assessment == Assessment::SE ? se : fe;
    for (int item = 1; item <= kItemCount; ++item) {
      writer.WriteLine(FormatInteger(values[item]));
    }
  }
  // Reached only when no write threw; an exception on the way leaves the file uncommitted.
  writer.Commit();
}
