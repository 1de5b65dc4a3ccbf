#pragma once

#include <string>

#include "model/tiral_error.h"
#include "tables/answer_labels.h"

// Runs `step` on the table at `path`; its failure names the table's file (an answer labels
// file's names that file).
template <typename Step>
auto InTable(const std::string& path, Step step) {
  try {
    return step();
  } catch (const LabelFileError&) {
    throw;
  } catch (const TiralError& error) {
    throw TiralError(path + ": " + error.what());
  }
}
