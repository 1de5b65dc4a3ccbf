#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cstdio>
#include <string>

#include "system/platform.h"
#include "system/wide_path.h"

// Text files on Windows end their lines with CR LF. The standard streams carry bytes as they
// are (UseBinaryStandardStreams), so exactly these reach the table.
const std::string_view kRowEnd = "\r\n";

namespace {

// One entry of the user's regional settings, with the user's own changes to it.
std::string UserLocaleText(LCTYPE type) {
  std::array<wchar_t, LOCALE_NAME_MAX_LENGTH> text{};
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text.data(),
                        static_cast<int>(text.size())) == 0) {
    return {};
  }
  return Utf8Text(text.data());
}

}  // namespace

RegionalNumberTexts ReadRegionalNumberTexts() {
  RegionalNumberTexts texts;
  texts.decimal = UserLocaleText(LOCALE_SDECIMAL);
  texts.grouping = UserLocaleText(LOCALE_STHOUSAND);
  std::array<wchar_t, LOCALE_NAME_MAX_LENGTH> name{};
  if (::GetUserDefaultLocaleName(name.data(), static_cast<int>(name.size())) > 0) {
    texts.localeName = Utf8Text(name.data());
  }
  // Windows has the data of every setting a user can choose.
  texts.installed = true;
  return texts;
}

// Without this the C runtime would write every LF as CR LF and read CR LF as LF.
void UseBinaryStandardStreams() {
  static_cast<void>(_setmode(_fileno(stdin), _O_BINARY));
  static_cast<void>(_setmode(_fileno(stdout), _O_BINARY));
}
