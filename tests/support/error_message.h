#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/tiral_error.h"

// What ErrorMessageOf gives for an operation that ran to its end.
inline const std::string kNoError = "(no error)";

// The exact message the operation stopped with, or kNoError.
template <typename Operation>
std::string ErrorMessageOf(Operation&& operation) {
  try {
    std::forward<Operation>(operation)();
  } catch (const TiralError& error) {
    return error.what();
  }
  return kNoError;
}

// The statement must stop with exactly this message.
#define EXPECT_FAILS_WITH(statement, message) EXPECT_EQ(ErrorMessageOf([&] { statement; }), message)
