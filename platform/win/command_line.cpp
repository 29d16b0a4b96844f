/*
 * Turns a Windows-style command line into a list of arguments and back. Splitting reads the
 * program by one set of rules and each later argument by another, and joining quotes the later
 * arguments so that the splitter undoes it. The process's own line is rebuilt from
 * /proc/self/cmdline on first use and kept, while CommandLineToArgv packs a split line into one
 * allocation for its caller.
 */
#include "platform/win/command_line.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/win/dynamic_library.h"
#include "platform/win/last_error.h"
#include "platform/win/local_memory.h"
#include "platform/win/native_path.h"
#include "platform/win/utf8.h"

namespace orva::win {

std::wstring QuoteArgument(const std::wstring& argument) {
  // An empty argument is quoted as well, or it would vanish among the blanks when the line is
  // split.
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes count only before a quote: there they are doubled, and the quote escaped.
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  // A run at the end is doubled because the closing quote follows it: one trailing backslash is
  // written as two, which read back as one and leave the quote free to close.
  quoted.append(backslashes * 2, L'\\');  // before the closing quote
  quoted += L'"';
  return quoted;
}

namespace {

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// Text between the closing quote and the next blank still belongs to the program: "a b"c d gives a
// bc and stops at the blank before d. An unclosed quote takes the rest of the line.
size_t ReadProgram(const std::wstring& line, std::wstring& program) {
  size_t at = 0;
  if (at < line.size() && line[at] == L'"') {
    size_t close = line.find(L'"', 1);
    program = line.substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1);
    at = close == std::wstring::npos ? line.size() : close + 1;
  }
  while (at < line.size() && !IsBlank(line[at])) {
    program += line[at++];
  }
  return at;
}

// Reads one argument after the program, from `at` (at a non-blank); returns where it ended.
size_t ReadArgument(const std::wstring& line, size_t at, std::wstring& argument) {
  bool quoted = false;
  while (at < line.size() && (quoted || !IsBlank(line[at]))) {
    size_t backslashes = 0;
    while (at < line.size() && line[at] == L'\\') {
      ++backslashes;
      ++at;
    }
    if (at < line.size() && line[at] == L'"') {
      // Three backslashes and a quote add one backslash here and then a literal quote; four add
      // two, and the quote is left to open or close quoting.
      argument.append(backslashes / 2, L'\\');
      if (backslashes % 2 == 1) {
        argument += L'"';
      } else if (quoted && at + 1 < line.size() && line[at + 1] == L'"') {
        argument += L'"';
        ++at;
      } else {
        quoted = !quoted;
      }
      ++at;
      continue;
    }
    // No quote follows this run, so it is kept as written. The test is repeated because the run
    // may have stopped at the end of the line or at an unquoted blank, which must not enter the
    // argument.
    argument.append(backslashes, L'\\');
    if (at < line.size() && (quoted || !IsBlank(line[at]))) {
      argument += line[at++];
    }
  }
  return at;
}

}  // namespace

std::vector<std::wstring> SplitCommandLine(const std::wstring& line) {
  if (line.empty()) {
    return {FromUtf8(ExecutablePath().string())};
  }
  std::vector<std::wstring> arguments(1);
  size_t at = ReadProgram(line, arguments[0]);
  for (;;) {
    while (at < line.size() && IsBlank(line[at])) {
      ++at;
    }
    if (at >= line.size()) {
      return arguments;
    }
    // The slot is added before reading, so a bare pair of quotes still yields an empty argument.
    arguments.emplace_back();
    at = ReadArgument(line, at, arguments.back());
  }
}

std::wstring JoinCommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments) {
  std::wstring line = program.find_first_of(L" \t") == std::wstring::npos ? program : L"\"" + program + L"\"";
  for (const std::wstring& argument : arguments) line += L" " + QuoteArgument(argument);
  return line;
}

}  // namespace orva::win

namespace {

std::wstring ReadOwnCommandLine() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::wstring> arguments;
  for (size_t at = 0; at < bytes.size();) {
    const size_t end = bytes.find('\0', at);
    arguments.push_back(orva::win::FromUtf8(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at)));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  wchar_t program[4096] = {};
  GetModuleFileName(nullptr, program, 4096);
  // The name the process was started under is dropped, since the module's path takes its place.
  if (!arguments.empty()) arguments.erase(arguments.begin());
  return orva::win::JoinCommandLine(program, arguments);
}

}  // namespace

const wchar_t* GetCommandLine() {
  static const std::wstring line = ReadOwnCommandLine();
  return line.c_str();
}

wchar_t** CommandLineToArgv(const wchar_t* commandLine, int* argumentCount) {
  if (!commandLine || !argumentCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<std::wstring> arguments = orva::win::SplitCommandLine(commandLine);
  // The pointer table comes first, with one more slot for the closing null, and the strings
  // follow. With 8-byte pointers and 4-byte wide characters, the arguments a and bc need 24 + 8 +
  // 12 = 44 bytes.
  size_t pointerBytes = (arguments.size() + 1) * sizeof(wchar_t*);
  size_t bytes = pointerBytes;
  for (const auto& argument : arguments) {
    bytes += (argument.size() + 1) * sizeof(wchar_t);
  }
  auto* block = static_cast<char*>(LocalAlloc(LMEM_FIXED, bytes));
  if (!block) {
    return nullptr;
  }
  auto** pointers = reinterpret_cast<wchar_t**>(block);
  auto* text = reinterpret_cast<wchar_t*>(block + pointerBytes);
  for (size_t i = 0; i < arguments.size(); ++i) {
    pointers[i] = text;
    std::memcpy(text, arguments[i].c_str(), (arguments[i].size() + 1) * sizeof(wchar_t));
    text += arguments[i].size() + 1;
  }
  pointers[arguments.size()] = nullptr;
  *argumentCount = static_cast<int>(arguments.size());
  return pointers;
}
