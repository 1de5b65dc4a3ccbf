/*
 * The handler only stores the signal's number, so a later signal overwrites an earlier one.
 */
#include "cli/run_stop.h"

volatile std::sig_atomic_t interruption = 0;

extern "C" void NoteInterruption(int signal) {
  interruption = signal;
}
