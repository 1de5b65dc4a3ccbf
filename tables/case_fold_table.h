#pragma once

#include <array>
#include <cstdint>

// A code point and the one that stands for all its case forms ('A' and 'a' both for 'a').
struct CaseFold {
  std::uint32_t from;
  std::uint32_t to;
};

// Every code point whose case forms fold to another, in order (case_fold_table.cpp, made by
// scripts/make-case-fold-table.py).
extern const std::array<CaseFold, 1455> kCaseFolds;
