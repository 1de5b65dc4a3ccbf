#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// A table keyed by a person's id, looked up with the id as read (a view into the row) without
// making a string of it first.
struct IdHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const {
    return std::hash<std::string_view>{}(text);
  }
};

template <typename Value>
using ById = std::unordered_map<std::string, Value, IdHash, std::equal_to<>>;
