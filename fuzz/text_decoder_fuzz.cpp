// Any bytes as a text file, decoded as a table is: what comes out is UTF-8, or an error naming
// a line. Bytes that are UTF-8 already come out as they are, and the error for those that are
// not names the line of the first bad byte, both as an independent decoder of code points
// finds them. UTF-16 that is read comes back to its bytes when encoded again; Windows-1252
// gives one character for each byte. The outcome is the same whether the bytes arrive whole,
// in pieces of 1 to 64 bytes, or from a file through the buffered reader in such pieces. The
// first byte of the input picks the encoding asked for and the size of the pieces.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/byte_input.h"
#include "files/text_decoder.h"
#include "files/utf8_code_points.h"
#include "fuzz_input_file.h"
#include "model/tiral_error.h"
#include "property.h"

namespace {

constexpr std::size_t kLargestPiece = 64;

struct Outcome {
  std::string text;
  std::string error;
  bool operator==(const Outcome&) const = default;
};

Outcome DecodeInPieces(std::string_view bytes, std::size_t pieceSize, TextEncoding encoding) {
  TextDecoder decoder({.encoding = encoding, .name = "the text", .notUtf8Advice = ""});
  Outcome outcome;
  try {
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
      outcome.text += decoder.Decode(bytes.substr(at, pieceSize));
    }
    outcome.text += decoder.Finish();
  } catch (const TiralError& error) {
    outcome = {{}, error.what()};
  }
  return outcome;
}

Outcome ReadFromFile(const std::string& path, std::size_t fileSize, std::size_t pieceSize,
                     TextEncoding encoding) {
  Outcome outcome;
  try {
    ByteInput input(path, {.encoding = encoding, .name = "the text", .notUtf8Advice = ""},
                    pieceSize);
    std::uint64_t taken = 0;
    // Taken in parts of a piece, so that the bytes taken are counted within pieces too.
    for (std::string_view text = input.Peek(); !text.empty(); text = input.Peek()) {
      text = text.substr(0, (text.size() + 1) / 2);
      outcome.text += text;
      input.Skip(text.size());
      Require(input.BytesTaken() >= taken, "the bytes taken never go back");
      taken = input.BytesTaken();
    }
    Require(input.BytesTaken() == fileSize, "at the end, every byte of the file is taken");
  } catch (const TiralError& error) {
    outcome = {{}, error.what()};
  }
  return outcome;
}

// The code points of UTF-8 text, or where the first byte is that begins none.
struct CodePoints {
  std::vector<std::uint32_t> values;
  std::optional<std::size_t> invalidAt;
};

CodePoints CodePointsOf(std::string_view text) {
  CodePoints points;
  for (std::size_t at = 0; at < text.size();) {
    const std::optional<CodePoint> point = DecodeAt(text.substr(at));
    if (!point) {
      points.invalidAt = at;
      break;
    }
    points.values.push_back(point->value);
    at += point->length;
  }
  return points;
}

// The line a byte after `text` is on: LF, CR LF and a lone CR end lines.
long LineAfter(std::string_view text) {
  long line = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '\r' || (text[at] == '\n' && (at == 0 || text[at - 1] != '\r'))) {
      ++line;
    }
  }
  return line;
}

std::string Utf16Of(const std::vector<std::uint32_t>& points, bool bigEndian) {
  std::string bytes;
  const auto unit = [&bytes, bigEndian](std::uint32_t value) {
    const auto high = static_cast<char>(value >> 8U);
    const auto low = static_cast<char>(value & 0xFFU);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  };
  for (const std::uint32_t point : points) {
    if (point >= 0x10000) {
      unit(0xD800U + ((point - 0x10000U) >> 10U));
      unit(0xDC00U + ((point - 0x10000U) & 0x3FFU));
    } else {
      unit(point);
    }
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  const std::span<const std::uint8_t> bytes(data, size);
  const TextEncoding encoding = bytes[0] % 2 == 0 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  const std::size_t pieceSize = 1 + (bytes[0] / 2) % kLargestPiece;
  const std::span<const std::uint8_t> rest = bytes.subspan(1);
  const std::string_view file = AsText(rest.data(), rest.size());

  const Outcome whole = DecodeInPieces(file, file.size() + 1, encoding);
  Require(DecodeInPieces(file, pieceSize, encoding) == whole,
          "the outcome in pieces is the outcome of the whole");
  Require(ReadFromFile(WriteFuzzInput(rest.data(), rest.size()), rest.size(), pieceSize,
                       encoding) == whole,
          "the buffered reader hands out the decoder's text, or its error");

  if (whole.error.empty()) {
    Require(!CodePointsOf(whole.text).invalidAt, "what comes out is UTF-8");
  } else {
    Require(whole.error.starts_with("line "), "an error names its line");
  }

  const bool utf16LittleEndian = file.starts_with("\xFF\xFE");
  const bool utf16BigEndian = file.starts_with("\xFE\xFF");
  const bool utf8Mark = file.starts_with("\xEF\xBB\xBF");
  if (utf16LittleEndian || utf16BigEndian) {
    if (whole.error.empty()) {
      Require(Utf16Of(CodePointsOf(whole.text).values, utf16BigEndian) == file.substr(2),
              "UTF-16 read comes back to its bytes");
    }
    return 0;
  }
  if (encoding == TextEncoding::Windows1252 && !utf8Mark) {
    Require(whole.error.empty(), "every byte is Windows-1252");
    const std::vector<std::uint32_t> points = CodePointsOf(whole.text).values;
    Require(points.size() == file.size(), "one character for each Windows-1252 byte");
    for (std::size_t at = 0; at < file.size(); ++at) {
      const auto byte = static_cast<unsigned char>(file[at]);
      Require(byte >= 0x80 || points[at] == byte, "ASCII is read as it is");
      Require(byte < 0xA0 || points[at] == byte, "from A0 on, a byte is its own code point");
    }
    return 0;
  }
  const std::string_view text = utf8Mark ? file.substr(3) : file;
  const std::optional<std::size_t> invalidAt = CodePointsOf(text).invalidAt;
  if (!invalidAt) {
    Require(whole.error.empty() && whole.text == text, "UTF-8 comes out as it is");
  } else {
    Require(
        whole.error.starts_with("line " + std::to_string(LineAfter(text.substr(0, *invalidAt))) +
                                ": the text is not UTF-8"),
        "bytes that are no UTF-8 are refused at the line of the first");
  }
  return 0;
}
