#include "app/report_run.h"

#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

#include "app/number_symbols_reader.h"
#include "app/profile_report_command.h"
#include "files/file_error.h"
#include "files/label_files.h"
#include "files/norm_file.h"
#include "files/profile_file.h"
#include "files/program_output.h"
#include "files/utf8_path.h"
#include "model/profile.h"
#include "model/tiral_error.h"

namespace {

constexpr int kAllWritten = 0;
constexpr int kSomeFailed = 1;
constexpr int kNothingDone = 2;

void Say(std::string_view path, std::string_view message) {
  const std::string line = "tiral: " + std::string(path) + ": " + std::string(message) + "\n";
  WriteProgramOutput({}, line);
}

// The window's operations with no window: the commands write their cells into nothing, with
// the same bounds, and nobody is asked anything.
class NoWindow : public WindowOps {
 public:
  void WriteField(ResultField /*field*/, const std::string& /*text*/) override {}
  void ShowInformation(const std::string& /*text*/) override {}
  std::optional<std::string> ChooseFile(FileDialogKind /*kind*/) override { return std::nullopt; }

 protected:
  void SetCellText(Grid /*grid*/, int /*column*/, int /*row*/,
                   const std::string& /*text*/) override {}
};

bool IsFolder(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::is_directory(PathOf(path), ignored);
}

// Two names of the same file: on Windows letters differ in case only.
std::string Comparable(std::string name) {
#ifdef _WIN32
  for (char& letter : name) {
    if (letter >= 'A' && letter <= 'Z') {
      letter = static_cast<char>(letter - 'A' + 'a');
    }
  }
#endif
  return name;
}

// Where each profile's report goes: OUT itself for a single profile (unless it is a folder),
// else <folder>/<profile name without suffix>.pdf. Empty when two profiles would share one.
std::vector<std::string> ReportPaths(const CommandLine& line) {
  const std::string& out = *line.reportOut;
  if (line.reportProfiles.size() == 1 && !IsFolder(out)) {
    return {out};
  }
  std::vector<std::string> paths;
  std::map<std::string, std::string> profileOfName;
  for (const std::string& profile : line.reportProfiles) {
    const std::string name = TextOf(PathOf(profile).stem()) + ".pdf";
    const auto [earlier, fresh] = profileOfName.emplace(Comparable(name), profile);
    if (!fresh) {
      std::string clash = "'" + earlier->second;
      clash.append("' and '").append(profile).append("' would both be reported in ").append(name);
      Say(out, clash);
      return {};
    }
    paths.push_back(TextOf(PathOf(out) / PathOf(name)));
  }
  return paths;
}

bool MakeFolder(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(PathOf(path), error);
  if (IsFolder(path)) {
    return true;
  }
  Say(path, error ? FileErrorMessage(error, path) : "Access denied");
  return false;
}

// Runs one of the window's file commands; false when it failed, which it says.
template <typename Command>
bool Loaded(const std::string& path, Command command) {
  try {
    command();
    return true;
  } catch (const TiralError& error) {
    Say(path, error.what());
    return false;
  }
}

}  // namespace

int RunReports(const CommandLine& line) {
  const std::vector<std::string> paths = ReportPaths(line);
  if (paths.empty()) {
    return kNothingDone;
  }
  const bool intoFolder = paths.front() != *line.reportOut;
  if (intoFolder && !MakeFolder(*line.reportOut)) {
    return kNothingDone;
  }
  ReadNumberSymbols();
  NoWindow window;
  const StartFiles& files = line.files;
  if ((files.items && !Loaded(*files.items, [&] { LoadItemTextFile(*files.items, window); })) ||
      (files.scales && !Loaded(*files.scales, [&] { LoadScaleNameFile(*files.scales, window); })) ||
      (files.norms && !Loaded(*files.norms, [&] { LoadNormFile(*files.norms, window); }))) {
    return kNothingDone;
  }
  int status = kAllWritten;
  for (std::size_t index = 0; index < paths.size(); ++index) {
    const std::string& profile = line.reportProfiles[index];
    ProfileResult computed;
    const bool written = Loaded(profile,
                                [&] {
                                  LoadProfileFile(profile, window);
                                  computed = TabSheetProfilEnter(window);
                                }) &&
                         Loaded(paths[index], [&] { WriteProfileReport(paths[index], computed); });
    status = written ? status : kSomeFailed;
  }
  return status;
}
