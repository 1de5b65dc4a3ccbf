/*
 * Holds the first bytes back in start_ until they either are a byte-order mark or can no longer
 * become one. Begin then fixes form_ once, and later pieces go straight to DecodeKnown. The
 * checkers and lines_ carry their state over from piece to piece, so the pieces must come in file
 * order, with Finish after the last one to catch a character cut off there.
 */
#include "files/text_decoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "files/windows1252_text.h"
#include "model/tiral_error.h"

namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigEndianMark = "\xFE\xFF";
constexpr std::array<std::string_view, 3> kMarks = {kUtf8ByteOrderMark, kUtf16LittleEndianMark,
                                                    kUtf16BigEndianMark};

// Whether more bytes could still make `bytes` a byte-order mark.
bool CouldBecomeMark(std::string_view bytes) {
  // A whole mark no longer counts: FF could still become FF FE, but FF FE itself is decided. No
  // bytes at all could become any mark.
  return std::ranges::any_of(kMarks, [bytes](std::string_view mark) {
    return bytes.size() < mark.size() && mark.starts_with(bytes);
  });
}

std::string Hex(std::uint16_t unit) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  for (int shift = 12; shift >= 0; shift -= 4) {
    hex += kDigits[(unit >> static_cast<unsigned>(shift)) & 0xFU];
  }
  return hex;
}

}  // namespace

std::string_view TextDecoder::Decode(std::string_view bytes) {
  if (form_ != Form::Unknown) {
    return DecodeKnown(bytes);
  }
  // A first piece that settles the question is decoded where it lies, without a copy into start_.
  if (start_.empty() && !CouldBecomeMark(bytes)) {
    return Begin(bytes);
  }
  start_.append(bytes);
  // start_ is not cleared after this, since for UTF-8 the returned view points into it.
  return CouldBecomeMark(start_) ? std::string_view() : Begin(start_);
}

std::string_view TextDecoder::Finish() {
  // A file too short to decide is settled here: an empty one gives empty text, and a lone FF is
  // refused as UTF-8 but is a character in Windows-1252.
  const std::string_view text = form_ == Form::Unknown ? Begin(start_) : std::string_view();
  // The lines of `text` are counted already: the fault is on the last line.
  if (utf8_.InsideCharacter()) {
    Fail({}, NotUtf8());
  }
  if (utf16_) {
    if (const std::optional<Utf16Text::Fault> fault = utf16_->Finish()) {
      Fail({}, Utf16Problem(*fault));
    }
  }
  return text;
}

// Takes the byte-order mark, if any, off the first bytes, and decodes the rest in the encoding
// it names or else in the one asked for.
std::string_view TextDecoder::Begin(std::string_view bytes) {
  if (bytes.starts_with(kUtf8ByteOrderMark)) {
    form_ = Form::MarkedUtf8;
    bytes.remove_prefix(kUtf8ByteOrderMark.size());
  } else if (bytes.starts_with(kUtf16LittleEndianMark) || bytes.starts_with(kUtf16BigEndianMark)) {
    form_ = Form::Utf16;
    utf16_.emplace(bytes.starts_with(kUtf16LittleEndianMark) ? Utf16Text::ByteOrder::LittleEndian
                                                             : Utf16Text::ByteOrder::BigEndian);
    // Both UTF-16 marks are two bytes long, so one length serves for either.
    bytes.remove_prefix(kUtf16LittleEndianMark.size());
  } else {
    form_ = decoding_.encoding == TextEncoding::Windows1252 ? Form::Windows1252 : Form::Utf8;
  }
  return DecodeKnown(bytes);
}

std::string_view TextDecoder::DecodeKnown(std::string_view bytes) {
  switch (form_) {
    case Form::Utf8:
    case Form::MarkedUtf8:
      if (const std::optional<std::size_t> invalid = utf8_.FirstInvalid(bytes)) {
        // The offset is 0 when a character begun in the previous piece does not go on. This piece
        // is not in lines_ yet, so Fail is given the part before the fault.
        Fail(bytes.substr(0, *invalid), NotUtf8());
      }
      lines_.Add(bytes);
      return bytes;
    case Form::Utf16:
      // The buffer is reused, so a view returned earlier does not outlive this call.
      text_.clear();
      if (const std::optional<Utf16Text::Fault> fault = utf16_->Append(bytes, text_)) {
        Fail(text_, Utf16Problem(*fault));
      }
      lines_.Add(text_);
      return text_;
    case Form::Windows1252:
      // Every byte is a character: nothing can fail, so no line is counted.
      text_.clear();
      AppendWindows1252(bytes, text_);
      return text_;
    case Form::Unknown:
      break;
  }
  return {};
}

void TextDecoder::Fail(std::string_view textBefore, const std::string& problem) const {
  throw TiralError("line " + std::to_string(lines_.LineAfter(textBefore)) + ": " + problem);
}

std::string TextDecoder::NotUtf8() const {
  if (form_ == Form::MarkedUtf8) {
    // The advice is left out here: the mark decides the encoding, so asking for another would
    // change nothing.
    return decoding_.name + " is not UTF-8, though it starts with a UTF-8 byte-order mark";
  }
  return decoding_.name + " is not UTF-8" + decoding_.notUtf8Advice;
}

std::string TextDecoder::Utf16Problem(const Utf16Text::Fault& fault) const {
  if (fault.kind == Utf16Text::Fault::Kind::OddLength) {
    return decoding_.name + " ends inside a UTF-16 character (an odd number of bytes)";
  }
  return decoding_.name + " holds an unpaired UTF-16 surrogate (U+" + Hex(fault.unit) + ")";
}
