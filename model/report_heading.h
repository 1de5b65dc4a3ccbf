#pragma once

#include <optional>
#include <string>

// What a run's reports say atop their pages beside TIRAL's own title: the programme and the
// organisation they are made for; nothing where not given.
struct ReportHeading {
  std::optional<std::string> title;
  std::optional<std::string> organisation;

  bool Empty() const { return !title && !organisation; }
  // "Programme – Organisation", or the one given; empty for none.
  std::string Line() const {
    if (title && organisation) {
      return *title + " \u2013 " + *organisation;
    }
    return title ? *title : organisation.value_or(std::string());
  }
};
