// The line reader gives exactly the lines the reading rules define: none holds a CR or LF or
// anything from the first Ctrl-Z on, the end test is true right after the last one, and past
// the end every line is empty.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/text_file_reader.h"
#include "fuzz_input_file.h"
#include "property.h"
#include "reference_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = AsText(data, size);
  const ReferenceLines expected(bytes);

  TextFileReader reader(WriteFuzzInput(data, size));
  std::size_t count = 0;
  while (!reader.AtEnd()) {
    Require(count < expected.Count(), "the end test is true right after the last line");
    const std::string line = reader.ReadLine();
    Require(line.find_first_of("\r\n") == std::string::npos, "a line holds no CR or LF");
    Require(line.find('\x1A') == std::string::npos, "a line holds no Ctrl-Z");
    Require(line == expected.Line(count), "each line is the text between two line ends");
    ++count;
  }
  Require(count == expected.Count(), "every line is read before the end");
  for (int extra = 0; extra < 2; ++extra) {
    Require(reader.ReadLine().empty(), "past the end every line is empty");
    Require(reader.AtEnd(), "the end stays the end");
  }
  return 0;
}
