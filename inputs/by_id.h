#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "tables/nfc.h"

// A table keyed by a person's id, looked up with the id as read (a view into the row) without
// making a string of it first. Its keys are ids in NFC (IdKey).
struct IdHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

template <typename Value>
using ById = std::unordered_map<std::string, Value, IdHash, std::equal_to<>>;

// An id as ids are compared: in Unicode normalisation form C, so that a name typed on one system
// and exported by another is one id. The id itself where it is in NFC already, as nearly every
// id is; else its NFC, held here until the next.
class IdKey {
 public:
  std::string_view Of(std::string_view id) { return NfcOf(id, buffer_); }

 private:
  std::string buffer_;
};
