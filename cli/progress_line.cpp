#include "cli/progress_line.h"

#include <cstdio>

#include "system/terminal.h"

namespace {

// Back to the start of the line; erase to its end.
constexpr std::string_view kReturn = "\r";
constexpr std::string_view kEraseToEnd = "\x1b[K";

void WriteToStandardError(std::string_view text) {
  static_cast<void>(std::fwrite(text.data(), 1, text.size(), stderr));
  static_cast<void>(std::fflush(stderr));
}

}  // namespace

ProgressLine::ProgressLine(std::string_view program, std::string unit)
    : prefix_(std::string(program) + ": "),
      enabled_(StandardErrorIsTerminal()),
      meter_(ProgressMeter::Clock::now(), std::move(unit)) {}

void ProgressLine::Update(const Progress& progress) {
  if (!enabled_) {
    return;
  }
  const std::optional<std::string> text = meter_.Update(progress, ProgressMeter::Clock::now());
  if (!text) {
    return;
  }
  std::string line(kReturn);
  line += prefix_;
  line += *text;
  // A line longer than the terminal would wrap, and the next redraw would not cover it.
  const int columns = StandardErrorColumns();
  const std::size_t visible = line.size() - kReturn.size();
  if (columns > 1 && visible >= static_cast<std::size_t>(columns)) {
    line.resize(kReturn.size() + static_cast<std::size_t>(columns) - 1);
  }
  line += kEraseToEnd;
  WriteToStandardError(line);
}

void ProgressLine::Clear() {
  if (enabled_ && meter_.AnyDrawn()) {
    WriteToStandardError(std::string(kReturn).append(kEraseToEnd));
  }
}
