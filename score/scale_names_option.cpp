/*
 * Turns a TiralError met while reading the scale names into a message and read = false; exceptions
 * of other kinds pass through.
 */
#include "score/scale_names_option.h"

#include "files/label_files.h"
#include "model/tiral_error.h"
#include "score/messages.h"

ScaleNamesOption ReadScaleNamesOption(const std::string& path) {
  ScaleNamesOption option;
  if (path.empty()) {
    return option;
  }
  try {
    option.names = ReadScaleNames(path);
  } catch (const TiralError& error) {
    SayAbout(path, error.what());
    option.read = false;
  }
  return option;
}
