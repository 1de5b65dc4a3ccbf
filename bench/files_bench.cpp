/*
 * Times the loading of norm, profile, item text and scale name files, the saving of a profile, and
 * the parsing of single numbers. The loading benchmarks share one folder of sample files, made by
 * the first call of Files(), and write into a RecordingWindow that they empty after each pass.
 * Saving makes its own folder, since the storage under it is what varies. Set-up and removal stay
 * outside the timed loops.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "files/integer_text.h"
#include "files/label_file_commands.h"
#include "files/label_files.h"
#include "files/norm_file.h"
#include "files/norm_file_commands.h"
#include "files/profile_file.h"
#include "files/profile_file_commands.h"
#include "files/real_text.h"
#include "model/answer_sheets.h"
#include "model/globals.h"
#include "support/recording_window.h"

namespace {

// One file of each kind, written once at start into a folder of its own ($TMPDIR or /tmp),
// of the size the tool meets in use; the folder goes at exit.
class BenchFiles {
 public:
  BenchFiles() {
    // mkdtemp overwrites the six X in place, so it needs a writable, terminated buffer; folder_
    // may take the name only afterwards, and Write depends on folder_.
    std::string pattern = (std::filesystem::temp_directory_path() / "tiral-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    folder_ = pattern;
    // Twelve pairs make 24 lines: pair 1 gives 19.5 and 3.25, pair 12 gives 30.5 and 2.25.
    std::string norms;
    for (int pair = 1; pair <= 12; ++pair) {
      norms += std::to_string(18 + pair) + ".5\r\n" + std::to_string(pair % 4 + 2) + ".25\r\n";
    }
    Write("normen.txt", norms);
    // 72 lines that run through 1, 2, 3, 4 again and again.
    std::string profile;
    for (int line = 0; line < 72; ++line) {
      profile += std::to_string(line % 4 + 1) + "\r\n";
    }
    Write("profil.txt", profile);
    std::string items;
    for (int item = 1; item <= 36; ++item) {
      items += "Beispiel " + std::to_string(item) +
               ": Ich gehe auf andere zu und spreche offen an, was mich beschäftigt.\r\n";
    }
    Write("items.txt", items);
    std::string scales;
    for (int scale = 1; scale <= 6; ++scale) {
      scales += "Beispielskala " + std::to_string(scale) + "\r\n";
    }
    Write("skalen.txt", scales);
  }
  // The destructor deletes the folder, so a copy would take the files away from the other object.
  BenchFiles(const BenchFiles&) = delete;
  BenchFiles& operator=(const BenchFiles&) = delete;
  BenchFiles(BenchFiles&&) = delete;
  BenchFiles& operator=(BenchFiles&&) = delete;
  ~BenchFiles() {
    // With an error_code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  std::string Path(std::string_view name) const { return folder_ + "/" + std::string(name); }

 private:
  // Binary mode keeps the "\r\n" as written; the temporary stream is flushed and closed at the end
  // of the statement.
  void Write(std::string_view name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  std::string folder_;
};

// The first caller pays for writing the files, so benchmarks fetch their path before the timed
// loop.
const BenchFiles& Files() {
  static const BenchFiles files;
  return files;
}

void ReadNormFile(benchmark::State& state) {
  const std::string path = Files().Path("normen.txt");
  ResetGlobals();
  // The sample file has decimal points, hence '.' first; set after ResetGlobals so that the reset
  // cannot undo it.
  NUMBERSYMBOLS = {'.', ','};
  RecordingWindow window;
  for (auto _ : state) {
    LoadNormFile(path, window);
    // Without this the record could grow from pass to pass; the clearing is part of the measured
    // time.
    window.writes.clear();
  }
}
BENCHMARK(ReadNormFile);

void OpenProfileFile(benchmark::State& state) {
  const std::string path = Files().Path("profil.txt");
  ResetGlobals();
  RecordingWindow window;
  for (auto _ : state) {
    LoadProfileFile(path, window);
    window.writes.clear();
  }
}
BENCHMARK(OpenProfileFile);

void ReadItemTextFile(benchmark::State& state) {
  const std::string path = Files().Path("items.txt");
  RecordingWindow window;
  for (auto _ : state) {
    LoadItemTextFile(path, window);
    window.writes.clear();
  }
}
BENCHMARK(ReadItemTextFile);

void ReadScaleNameFile(benchmark::State& state) {
  const std::string path = Files().Path("skalen.txt");
  RecordingWindow window;
  for (auto _ : state) {
    LoadScaleNameFile(path, window);
    window.writes.clear();
  }
}
BENCHMARK(ReadScaleNameFile);

// Saving flushes the file to its storage before it replaces the old one, so the time is mostly
// the storage's: once in the temporary folder (a disk, usually), once in memory (/dev/shm),
// which leaves the code's own share.
void SaveProfile(benchmark::State& state, const std::string& folder) {
  std::string pattern = folder + "/tiral-bench-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) {
    // SkipWithError only marks the run as failed; the return is what keeps the loop from running.
    state.SkipWithError("no folder for the saved profile");
    return;
  }
  const std::string path = pattern + "/profil.txt";
  ResetGlobals();
  RecordingWindow window;
  // Gives the globals a fresh profile, so that there is something to save.
  NewProfile(window);
  for (auto _ : state) {
    SaveProfileFile(path);
  }
  std::error_code ignored;
  std::filesystem::remove_all(pattern, ignored);
}
// Waiting for storage uses hardly any processor time, so the wall clock has to decide how many
// passes are run.
BENCHMARK_CAPTURE(SaveProfile, TemporaryFolder, std::filesystem::temp_directory_path().string())
    ->UseRealTime();
BENCHMARK_CAPTURE(SaveProfile, Memory, std::string("/dev/shm"))->UseRealTime();

// Twelve values as a norm file spells them: plain, with an exponent, with blanks, negative.
void ParseReals(benchmark::State& state) {
  constexpr std::string_view kTexts[] = {"28,5", "4,25", " -3,125 ", "1,5E3", "0,001", "42"};
  const LocaleSymbols symbols{',', '.'};
  for (auto _ : state) {
    for (const std::string_view text : kTexts) {
      // Keeps the compiler from dropping a parse whose result nobody uses.
      benchmark::DoNotOptimize(ParseRealText(text, symbols));
    }
  }
  state.SetItemsProcessed(state.iterations() * std::size(kTexts));
}
BENCHMARK(ParseReals);

void ParseIntegers(benchmark::State& state) {
  constexpr std::string_view kTexts[] = {"1", "2", "3", "4", " 4", "$3", "-17", "2147483647"};
  for (auto _ : state) {
    for (const std::string_view text : kTexts) {
      benchmark::DoNotOptimize(ParseIntegerText(text));
    }
  }
  // Counts texts, not passes: 1000 passes over these eight make 8000 items, so the rate is per
  // number parsed.
  state.SetItemsProcessed(state.iterations() * std::size(kTexts));
}
BENCHMARK(ParseIntegers);

}  // namespace
