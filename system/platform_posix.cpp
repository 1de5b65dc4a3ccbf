#include <langinfo.h>

#include <clocale>
#include <cstdlib>

#include "system/platform.h"

const std::string_view kRowEnd = "\n";

namespace {

// The setting that governs numbers, by the POSIX order of precedence.
std::string NumericLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return "C";
}

}  // namespace

RegionalNumberTexts ReadRegionalNumberTexts() {
  RegionalNumberTexts texts;
  texts.localeName = NumericLocaleName();
  // "" takes the numeric category from the environment as setlocale would, without changing
  // the locale of the process.
  locale_t locale = ::newlocale(LC_NUMERIC_MASK, "", nullptr);
  if (locale == nullptr) {
    texts.installed = false;
    locale = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
  }
  texts.decimal = ::nl_langinfo_l(RADIXCHAR, locale);
  texts.grouping = ::nl_langinfo_l(THOUSEP, locale);
  ::freelocale(locale);
  return texts;
}

void UseBinaryStandardStreams() {}
