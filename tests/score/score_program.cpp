#include "score_program.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/temp_folder.h"

namespace {

void Redirect(const std::string& path, int flags, int target) {
  const int file = ::open(path.c_str(), flags, 0600);
  if (file < 0 || ::dup2(file, target) < 0) {
    ::_exit(127);
  }
  ::close(file);
}

}  // namespace

ProgramRun RunTiralScore(const ProgramCall& call) {
  const TempFolder streams;
  const std::string input = streams.Write("in", call.input);
  const std::string out = streams.PathOf("out");
  const std::string err = streams.PathOf("err");

  std::vector<std::string> arguments{TIRAL_SCORE_PROGRAM};
  arguments.insert(arguments.end(), call.arguments.begin(), call.arguments.end());
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (std::string& argument : arguments) {
    argv.push_back(argument.data());
  }
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    for (const auto& [name, value] : call.environment) {
      if (value.empty()) {
        ::unsetenv(name.c_str());
      } else {
        ::setenv(name.c_str(), value.c_str(), 1);
      }
    }
    Redirect(input, O_RDONLY, STDIN_FILENO);
    Redirect(out, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO);
    Redirect(err, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (child > 0 && ::waitpid(child, &status, 0) == child) {
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  run.out = ReadBytes(out);
  run.err = ReadBytes(err);
  return run;
}

CsvTable ParseCsv(std::string_view text, char delimiter) {
  CsvTable rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char byte = text[at];
    if (quoted) {
      if (byte == '"' && at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        ++at;
      } else if (byte == '"') {
        quoted = false;
      } else {
        field += byte;
      }
    } else if (byte == '"') {
      quoted = true;
    } else if (byte == delimiter) {
      row.push_back(std::move(field));
      field.clear();
    } else if (byte == '\n') {
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
    } else {
      field += byte;
    }
  }
  return rows;
}
