#include "model/locale_symbols.h"

#include <array>
#include <optional>

namespace {

struct LookAlike {
  std::string_view utf8;
  char ascii;
};

// Symbols that regional settings actually use, with what a reader would take them for.
constexpr std::array<LookAlike, 14> kLookAlikes{{
    {"\u00A0", ' '},   // no-break space
    {"\u202F", ' '},   // narrow no-break space
    {"\u2009", ' '},   // thin space
    {"\u2007", ' '},   // figure space
    {"\u2008", ' '},   // punctuation space
    {"\u2019", '\''},  // right single quotation mark (Swiss grouping)
    {"\u02BC", '\''},  // modifier letter apostrophe
    {"\u066C", '\''},  // Arabic thousands separator
    {"\u066B", ','},   // Arabic decimal separator
    {"\u060C", ','},   // Arabic comma
    {"\uFF0C", ','},   // fullwidth comma
    {"\uFF0E", '.'},   // fullwidth full stop
    {"\u00B7", '.'},   // middle dot
    {"\u2024", '.'},   // one dot leader
}};

std::optional<char> AsciiSymbol(std::string_view text) {
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) < 0x80) {
    return text[0];
  }
  for (const LookAlike& entry : kLookAlikes) {
    if (entry.utf8 == text) {
      return entry.ascii;
    }
  }
  return std::nullopt;
}

}  // namespace

LocaleSymbols LocaleSymbolsFromText(std::string_view decimalText, std::string_view groupingText) {
  const char decimal = AsciiSymbol(decimalText).value_or('.');
  // Some settings have no grouping symbol at all (pt_PT and ar_SA in the C library). A comma
  // put in its place beside a decimal comma would refuse every number; the point is refused
  // there anyway.
  const char grouping = AsciiSymbol(groupingText).value_or(decimal == ',' ? '.' : ',');
  return LocaleSymbols{decimal, grouping};
}
