#pragma once

#include <string_view>

// tiral-score's messages on standard error, each introduced by the program's name.
void Say(std::string_view message);
void SayAbout(std::string_view path, std::string_view message);
