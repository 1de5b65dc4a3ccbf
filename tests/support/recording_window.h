/*
 * Turns calls on the window into data a test can inspect. Cell text goes both to a map of latest
 * values and to an ordered log. File choices consume prepared answers, so a test queues them
 * before running the code that asks.
 */
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "model/window_ops.h"

// A window stand-in that keeps every text written and answers file choices from a queue.
class RecordingWindow : public WindowOps {
 public:
  struct CellWrite {
    Grid grid;
    int column;
    int row;
    std::string text;
  };

  void WriteField(ResultField field, const std::string& text) override { fields[field] = text; }
  void ShowInformation(const std::string& text) override { information.push_back(text); }
  std::optional<std::string> ChooseFile(FileDialogKind kind) override {
    dialogs.push_back(kind);
    // The request is already logged here; without this check, front() on an empty deque would be
    // undefined.
    if (fileAnswers.empty()) {
      return std::nullopt;
    }
    std::optional<std::string> answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
  }

  // The text of a cell as the grid would show it; empty when never written.
  std::string Cell(Grid grid, int column, int row) const {
    // Using find instead of operator[] keeps the lookup const and adds no blank entry.
    const auto found = cells.find({grid, column, row});
    return found == cells.end() ? std::string() : found->second;
  }
  std::string Field(ResultField field) const {
    const auto found = fields.find(field);
    return found == fields.end() ? std::string() : found->second;
  }

  std::map<std::tuple<Grid, int, int>, std::string> cells;
  // Writing "a" then "b" to one cell leaves two entries here but just "b" in cells.
  std::vector<CellWrite> writes;
  std::map<ResultField, std::string> fields;
  std::vector<std::string> information;
  std::vector<FileDialogKind> dialogs;
  std::deque<std::optional<std::string>> fileAnswers;

 protected:
  void SetCellText(Grid grid, int column, int row, const std::string& text) override {
    cells[{grid, column, row}] = text;
    writes.push_back({grid, column, row, text});
  }
};
