#pragma once

#include <csignal>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/tiral_error.h"

// How a run of either program stops: an input that cannot be read (on), an output that cannot
// be written, a stop by the user. The run says why and ends; an output file it was writing is
// not replaced, and a report it has already written stays.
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

// The signal that asked the run to stop, or 0; NoteInterruption is the handler that notes it.
extern volatile std::sig_atomic_t interruption;
extern "C" void NoteInterruption(int signal);
