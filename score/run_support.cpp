/*
 * Records a signal's number for PersonLoop to check after each person, and writes messages under
 * the program's name.
 */
#include "score/run_support.h"

#include "system/program_output.h"

volatile std::sig_atomic_t interruption = 0;

extern "C" void NoteInterruption(int signal) {
  interruption = signal;
}

void Say(std::string_view message) {
  WriteProgramMessage(kProgram, message);
}

void SayAbout(std::string_view path, std::string_view message) {
  Say(std::string(path) + ": " + std::string(message));
}
