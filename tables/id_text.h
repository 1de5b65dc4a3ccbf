#pragma once

#include <string>
#include <string_view>

// An id as messages name it: in double quotes, so that an empty one or one with blanks shows.
inline std::string QuotedId(std::string_view id) {
  return "\"" + std::string(id) + "\"";
}
