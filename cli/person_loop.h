#pragma once

#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/progress_line.h"
#include "cli/run_stop.h"

// Hands the persons of an input one by one to what a run does with each, shows how far the run
// has come, and stops it on a signal. Every run of both programs goes through it.
class PersonLoop {
 public:
  PersonLoop(std::string_view program, std::string_view unit)
      : progress_(program, std::string(unit)) {}

  // `persons` has Next() (whether there was one more), Current() and ProgressAfter(done); a
  // failure to read on stops the run (RunStopped).
  template <typename Persons, typename Take>
  void Run(Persons& persons, Take take) {
    try {
      while (Stopping({}, [&persons] { return persons.Next(); })) {
        take(persons.Current());
        ++done_;
        progress_.Update(persons.ProgressAfter(done_));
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

  // Before a message, so that it starts on a clean line.
  void ClearProgress() { progress_.Clear(); }

 private:
  ProgressLine progress_;
  std::uint64_t done_ = 0;
};
