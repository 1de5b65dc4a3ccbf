#include "iconv.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <new>
#include <optional>
#include <span>
#include <utility>

#include "character_set.h"
#include "code_page_names.h"

namespace {

struct Converter {
  CharacterSet from;
  CharacterSet to;
};

constexpr unsigned kDosLatin1 = 850;
constexpr unsigned kDosLatin1WithEuro = 858;

// What each byte of a code page stands for, as Windows converts it; bytes that it refuses are
// no character.
std::optional<CharacterSet::ByteTable> CodePageTable(unsigned codePage) {
  if (IsValidCodePage(codePage) == FALSE) {
    // Wine lacks 858, which is 850 with the euro sign for the dotless i.
    if (codePage == kDosLatin1WithEuro) {
      std::optional<CharacterSet::ByteTable> characters = CodePageTable(kDosLatin1);
      if (characters) {
        (*characters)[0xD5] = U'\u20AC';
      }
      return characters;
    }
    return std::nullopt;
  }
  CharacterSet::ByteTable characters{};
  for (std::size_t byte = 0; byte < characters.size(); ++byte) {
    const char single = static_cast<char>(byte);
    std::array<wchar_t, 2> wide{};
    const int count =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &single, 1, wide.data(), 2);
    characters[byte] = count == 1 ? static_cast<char32_t>(wide[0]) : CharacterSet::kNone;
  }
  return characters;
}

std::optional<CharacterSet> CodePageSet(unsigned codePage) {
  if (codePage == kUtf8CodePage) {
    return CharacterSet::Utf8();
  }
  // Our own table, so that every byte from 80 on is refused, which Windows' code page 20127
  // does not promise.
  if (codePage == kUsAsciiCodePage) {
    return CharacterSet::UsAscii();
  }
  const std::optional<CharacterSet::ByteTable> characters = CodePageTable(codePage);
  return characters ? std::optional(CharacterSet::SingleByte(*characters)) : std::nullopt;
}

std::optional<CharacterSet> NamedSet(const char* name) {
  if (name == nullptr) {
    return std::nullopt;
  }
  const std::optional<unsigned> codePage = CodePageOfName(name);
  return codePage ? CodePageSet(*codePage) : std::nullopt;
}

iconv_t Failed() {
  return reinterpret_cast<iconv_t>(std::intptr_t{-1});  // NOLINT: iconv's own value for failure
}

Converter* ConverterOf(iconv_t cd) {
  return cd == nullptr || cd == Failed() ? nullptr : static_cast<Converter*>(cd);
}

size_t Fail(int error) {
  errno = error;
  return static_cast<size_t>(-1);
}

}  // namespace

iconv_t iconv_open(const char* tocode, const char* fromcode) {
  // No exception may reach ReadStat's C.
  try {
    std::optional<CharacterSet> to = NamedSet(tocode);
    std::optional<CharacterSet> from = NamedSet(fromcode);
    if (!to || !from) {
      errno = EINVAL;
      return Failed();
    }
    return new Converter{std::move(*from), std::move(*to)};
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return Failed();
  }
}

size_t iconv(iconv_t cd, char** inbuf, size_t* inbytesleft, char** outbuf, size_t* outbytesleft) {
  const Converter* converter = ConverterOf(cd);
  if (converter == nullptr) {
    return Fail(EBADF);
  }
  // Without input the call returns to the initial state, which a stateless conversion never
  // leaves.
  if (inbuf == nullptr || *inbuf == nullptr) {
    return 0;
  }
  std::span<char> in(*inbuf, *inbytesleft);
  std::span<char> out(*outbuf, *outbytesleft);
  // What was converted stays converted, whatever stops the conversion.
  const auto advance = [&](size_t result) {
    *inbuf = in.data();
    *inbytesleft = in.size();
    *outbuf = out.data();
    *outbytesleft = out.size();
    return result;
  };
  while (!in.empty()) {
    const Decoded character = converter->from.Decode(in);
    if (character.outcome == Decoded::Outcome::CutOff) {
      return advance(Fail(EINVAL));
    }
    std::array<char, 4> bytes{};
    const std::size_t length = character.outcome == Decoded::Outcome::Character
                                   ? converter->to.Encode(character.codePoint, bytes)
                                   : 0;
    if (length == 0) {
      return advance(Fail(EILSEQ));
    }
    if (length > out.size()) {
      return advance(Fail(E2BIG));
    }
    std::copy_n(bytes.begin(), length, out.begin());
    out = out.subspan(length);
    in = in.subspan(character.length);
  }
  return advance(0);
}

int iconv_close(iconv_t cd) {
  Converter* converter = ConverterOf(cd);
  if (converter == nullptr) {
    errno = EBADF;
    return -1;
  }
  delete converter;
  return 0;
}
