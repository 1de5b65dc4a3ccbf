/*
 * Writes messages under the score program's name; SayAbout puts a path before the message.
 */
#include "score/messages.h"

#include <string>

#include "cli/program_names.h"
#include "system/program_output.h"

void Say(std::string_view message) {
  WriteProgramMessage(kScoreProgram, message);
}

void SayAbout(std::string_view path, std::string_view message) {
  Say(std::string(path) + ": " + std::string(message));
}
