#include "files/profile_file.h"

#include <optional>

#include "files/integer_text.h"
#include "files/text_file_reader.h"
#include "model/answer_sheets.h"
#include "model/file_sources.h"
#include "model/globals.h"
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

void LoadProfileFile(const std::string& path, WindowOps& window) {
  ReadProfileFile(path, [&window](Assessment assessment, int item, std::int32_t value) {
    ValuesOf(assessment)[item] = value;
    ShowItemMarks(assessment, item, window);
  });
  NoteProfileFile(path);
}

void SaveProfileFile(const std::string& path) {
  AtomicFileWriter writer(path);
  for (const Assessment assessment : kFileOrder) {
    for (int item = 1; item <= kItemCount; ++item) {
      writer.WriteLine(FormatInteger(ValuesOf(assessment)[item]));
    }
  }
  writer.Commit();
  NoteProfileFile(path);
}

bool OpenProfileCommand(WindowOps& window) {
  const auto path = window.ChooseFile(FileDialogKind::Open);
  if (!path) {
    return false;
  }
  LoadProfileFile(*path, window);
  return true;
}

bool SaveProfileCommand(WindowOps& window) {
  const auto path = window.ChooseFile(FileDialogKind::Save);
  if (!path) {
    return false;
  }
  SaveProfileFile(*path);
  return true;
}
