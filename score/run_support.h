#pragma once

#include <csignal>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "cli/progress_line.h"
#include "inputs/input_persons.h"
#include "model/tiral_error.h"

// What the runs of tiral-score share: its messages, the stop of a run, and the loop over the
// persons of an input.

inline constexpr std::string_view kProgram = "tiral-score";

// The signal that asked the run to stop, or 0.
extern volatile std::sig_atomic_t interruption;
extern "C" void NoteInterruption(int signal);

void Say(std::string_view message);
void SayAbout(std::string_view path, std::string_view message);

// An input that cannot be read on, or an output that cannot be written: the run stops, and an
// output file is not replaced.
class RunStopped : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `step`; a failure of the file at `path` stops the run with its message (which names
// the file itself when `path` is empty).
template <typename Step>
auto Stopping(std::string_view path, Step step) {
  try {
    return step();
  } catch (const TiralError& error) {
    throw RunStopped(path.empty() ? std::string(error.what())
                                  : std::string(path) + ": " + error.what());
  }
}

// Hands the persons of an input one by one to `take`, shows how far the run has come and stops
// it on a signal.
class PersonLoop {
 public:
  explicit PersonLoop(std::string_view unit) : progress_(kProgram, std::string(unit)) {}

  // `next` fills the next person and says whether there was one; `progressAfter(done)` how far
  // the input is read.
  template <typename Person, typename Next, typename ProgressAfter, typename Take>
  void Run(Next next, ProgressAfter progressAfter, Take take) {
    Person person;
    try {
      while (Stopping({}, [&] { return next(person); })) {
        take(person);
        ++done_;
        progress_.Update(progressAfter(done_));
        if (interruption != 0) {
          static_cast<void>(std::signal(interruption, SIG_DFL));
          throw RunStopped("interrupted");
        }
      }
    } catch (const RunStopped&) {
      progress_.Clear();
      throw;
    }
    progress_.Clear();
  }

  template <typename Take>
  void Run(InputPersons& persons, Take take) {
    Run<PersonRead>(
        [&persons](PersonRead& person) {
          const bool read = persons.Next();
          person = persons.Current();
          return read;
        },
        [&persons](std::uint64_t done) { return persons.ProgressAfter(done); }, take);
  }

  // Before a message, so that it starts on a clean line.
  void ClearProgress() { progress_.Clear(); }

 private:
  ProgressLine progress_;
  std::uint64_t done_ = 0;
};
