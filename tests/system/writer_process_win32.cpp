/*
 * Runs the child program with two pipes as its standard input and output and talks to it in lines.
 * The constructor waits for "writing"; Commit sends "commit" and expects "committed". Kill and
 * Commit both wait for the process to end and set `ended`, which tells the destructor that nothing
 * is left to stop.
 */
#include <windows.h>

#include "system/wide_path.h"
#include "writer_process.h"

struct WriterProcess::Process {
  PROCESS_INFORMATION info{};
  HANDLE input = nullptr;   // its standard input
  HANDLE output = nullptr;  // its standard output
  bool ended = false;
};

namespace {

void CloseIfOpen(HANDLE& handle) {
  if (handle != nullptr) {
    ::CloseHandle(handle);
    handle = nullptr;
  }
}

std::wstring Quoted(const std::wstring& text) {
  return L"\"" + text + L"\"";
}

}  // namespace

WriterProcess::WriterProcess(const std::string& path) : process_(std::make_unique<Process>()) {
  // TRUE makes both ends of each pipe inheritable, which the child needs for its own two.
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE childInput = nullptr;
  HANDLE childOutput = nullptr;
  if (::CreatePipe(&childInput, &process_->input, &inherited, 0) == 0 ||
      ::CreatePipe(&process_->output, &childOutput, &inherited, 0) == 0) {
    return;
  }
  // Only the child's ends are inherited.
  ::SetHandleInformation(process_->input, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(process_->output, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = childInput;
  startup.hStdOutput = childOutput;
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  const std::wstring program = WidePath(ATOMIC_WRITER_CHILD);
  // CreateProcessW may write into the command line, so it is no constant. The quotes keep a path
  // with spaces one argument.
  std::wstring commandLine = Quoted(program) + L" " + Quoted(WidePath(path));
  const BOOL started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &process_->info);
  ::CloseHandle(childInput);
  ::CloseHandle(childOutput);
  // Since the child's ends are closed here, ReadLine does not hang when the child dies: ReadFile
  // fails once no writer is left.
  writing_ = started != 0 && ReadLine() == "writing";
}

WriterProcess::~WriterProcess() {
  CloseIfOpen(process_->input);
  // The process handle is closed only after this, as Kill needs it.
  if (!process_->ended && process_->info.hProcess != nullptr) {
    Kill();
  }
  CloseIfOpen(process_->output);
  CloseIfOpen(process_->info.hProcess);
  CloseIfOpen(process_->info.hThread);
}

void WriterProcess::Kill() {
  ::TerminateProcess(process_->info.hProcess, 1);
  ::WaitForSingleObject(process_->info.hProcess, INFINITE);
  process_->ended = true;
}

bool WriterProcess::Commit() {
  Send("commit");
  const bool committed = ReadLine() == "committed";
  ::WaitForSingleObject(process_->info.hProcess, INFINITE);
  process_->ended = true;
  // Starts as a failure, so that an exit code that cannot be read does not count as success.
  DWORD status = 1;
  ::GetExitCodeProcess(process_->info.hProcess, &status);
  return committed && status == 0;
}

std::string WriterProcess::ReadLine() {
  std::string line;
  char byte = 0;
  DWORD count = 0;
  while (::ReadFile(process_->output, &byte, 1, &count, nullptr) != 0 && count == 1 &&
         byte != '\n') {
    // A child that writes its output as text ends lines with "\r\n"; a kept '\r' would make
    // "writing\r" differ from "writing".
    if (byte != '\r') {
      line.push_back(byte);
    }
  }
  return line;
}

void WriterProcess::Send(const std::string& line) {
  const std::string bytes = line + "\n";
  DWORD written = 0;
  ::WriteFile(process_->input, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}
