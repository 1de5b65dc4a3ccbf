/*
 * Times the model's computations and number formatting without a real window. The model keeps its
 * state in globals, so the benchmarks that need a filled-in profile prepare one before their loop,
 * and a recording window takes what would be shown. Its records are cleared in each pass, or they
 * would pile up over the run.
 */
#include <benchmark/benchmark.h>

#include <cmath>

#include "model/answer_sheets.h"
#include "model/globals.h"
#include "model/norm_table.h"
#include "model/number_text.h"
#include "model/profile.h"
#include "support/recording_window.h"

namespace {

// A filled-in profile with norms, so every step of the computation does real work.
void PrepareProfile(RecordingWindow& window) {
  // The globals outlast a benchmark, so what an earlier one left must go first.
  ResetGlobals();
  NewProfile(window);
  for (int item = 1; item <= 36; ++item) {
    // Both columns stay within 2..5 but move at different speeds, so the sheets agree in some
    // items only: item 1 gets 3 and 2, item 5 gets 3 and 3.
    AnswerChoice(Assessment::SE, 2 + item % 4, item, window);
    AnswerChoice(Assessment::FE, 2 + (item / 3) % 4, item, window);
  }
  for (int scale = 1; scale <= 6; ++scale) {
    SetNorm(Assessment::SE, scale, NormKind::Mean, 18.5 + scale);
    SetNorm(Assessment::SE, scale, NormKind::Deviation, 3.25);
    SetNorm(Assessment::FE, scale, NormKind::Mean, 21.0 - scale);
    SetNorm(Assessment::FE, scale, NormKind::Deviation, 2.75);
  }
  // Comes last, so that it derives from the answers and norms set above.
  DeriveAndShow(window);
}

void ProfileComputation(benchmark::State& state) {
  RecordingWindow window;
  PrepareProfile(window);
  for (auto _ : state) {
    TabSheetProfilEnter(window);
    window.writes.clear();
  }
  // The result is a global; this keeps the compiler from treating it as unused.
  benchmark::DoNotOptimize(CORR);
}
BENCHMARK(ProfileComputation);

void DeriveAndShowNorms(benchmark::State& state) {
  RecordingWindow window;
  PrepareProfile(window);
  for (auto _ : state) {
    DeriveAndShow(window);
    window.writes.clear();
  }
}
BENCHMARK(DeriveAndShowNorms);

void NewProfileCommand(benchmark::State& state) {
  RecordingWindow window;
  for (auto _ : state) {
    NewProfile(window);
    window.writes.clear();
    window.information.clear();
  }
}
BENCHMARK(NewProfileCommand);

// One click into an answer cell: the marks of the item's row change and are written.
void AnswerChoiceCommand(benchmark::State& state) {
  RecordingWindow window;
  PrepareProfile(window);
  int click = 0;
  for (auto _ : state) {
    AnswerChoice(Assessment::SE, 2 + click % 4, 1 + click % 36, window);
    ++click;
    window.writes.clear();
  }
}
BENCHMARK(AnswerChoiceCommand);

void General15Format(benchmark::State& state) {
  double value = 1.0 / 3.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatGeneral15(value, ','));
    // Steps to the next larger double, so each pass formats a new value while all stay close to
    // 1/3.
    value = std::nextafter(value, 1.0);
  }
}
BENCHMARK(General15Format);

void CorrelationFormat(benchmark::State& state) {
  double value = -0.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormatCorrelation(value));
    value = std::nextafter(value, 1.0);
  }
}
BENCHMARK(CorrelationFormat);

}  // namespace
