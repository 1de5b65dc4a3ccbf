#pragma once

#include <string>
#include <string_view>

// The text in Unicode normalisation form C (NFC), as ids are compared: a name typed as "ü" on
// one system and exported as "u" and a combining diaeresis by another is one name. Bytes that
// are no UTF-8 stay as they are, and nothing composes across them.
std::string Nfc(std::string_view text);

// The same where it costs nothing for most ids: `text` itself when it is in NFC already, as text
// of ASCII and Latin-1 letters always is, told without copying; else its NFC, made in `buffer`.
std::string_view NfcOf(std::string_view text, std::string& buffer);
