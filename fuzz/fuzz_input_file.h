#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The readers take a path, so every input goes into a file first. One file per process, made
// on first use and rewritten for every input (in $TMPDIR, /tmp when unset); it goes at exit.
const std::string& WriteFuzzInput(const std::uint8_t* data, std::size_t size);
// The same into a file whose name ends in `suffix` (".sav"), for readers that go by the name;
// one suffix per process.
const std::string& WriteFuzzInput(const std::uint8_t* data, std::size_t size,
                                  std::string_view suffix);

// A second path in the same folder, for what a target writes itself; also removed at exit.
const std::string& FuzzOutputPath();
