#pragma once

#include <gtest/gtest.h>

#include "model/globals.h"
#include "support/recording_window.h"

// Every test starts from the state at process start and leaves it behind.
class FreshState : public testing::Test {
 protected:
  FreshState() { ResetGlobals(); }
  ~FreshState() override { ResetGlobals(); }

  RecordingWindow window;
};

// For parameterised tests that need the same clean start.
template <typename Param>
class FreshStateWithParam : public FreshState, public testing::WithParamInterface<Param> {};
