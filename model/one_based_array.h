#pragma once

#include <array>
#include <cstddef>

// The tables are written 1-based everywhere the people who know this tool talk about them
// (item 1..36, scale 1..6, mark 1..4), so the index translation lives here and nowhere else.
template <typename T, int N>
struct OneBasedArray {
  std::array<T, N> items{};

  T& operator[](int index) { return items[static_cast<std::size_t>(index - 1)]; }
  const T& operator[](int index) const { return items[static_cast<std::size_t>(index - 1)]; }

  static constexpr int Count() { return N; }
  bool operator==(const OneBasedArray&) const = default;
};
