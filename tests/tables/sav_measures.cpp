/*
 * Parses an SPSS data file for its variables alone: ReadSavDisplays passes a map to ReadStat's
 * parser as the context, and OnVariable fills it, one entry per name, while the parse runs.
 */
#include "sav_measures.h"

#include <memory>
#include <stdexcept>

void PrintTo(const SavDisplay& display, std::ostream* out) {
  *out << "measure " << display.measure << ", format " << display.format;
}

namespace {

int OnVariable(int /*index*/, readstat_variable_t* variable, const char* /*labelSet*/,
               void* context) {
  auto& displays = *static_cast<std::map<std::string, SavDisplay>*>(context);
  // ReadStat may give no format; it is stored as an empty string, since a std::string cannot be
  // built from a null pointer.
  const char* format = readstat_variable_get_format(variable);
  displays[readstat_variable_get_name(variable)] = {readstat_variable_get_measure(variable),
                                                    format == nullptr ? "" : format};
  return READSTAT_HANDLER_OK;
}

}  // namespace

std::map<std::string, SavDisplay> ReadSavDisplays(const std::string& path) {
  const std::unique_ptr<readstat_parser_t, decltype(&readstat_parser_free)> parser(
      readstat_parser_init(), &readstat_parser_free);
  readstat_set_variable_handler(parser.get(), &OnVariable);
  std::map<std::string, SavDisplay> displays;
  const readstat_error_t error = readstat_parse_sav(parser.get(), path.c_str(), &displays);
  // A parse that stops halfway throws here, so a partly filled map is not returned.
  if (error != READSTAT_OK) {
    throw std::runtime_error(path + ": " + readstat_error_message(error));
  }
  return displays;
}
