// Command lines for the sibling programs, built from an argument vector so
// that outside text (a path, a host, a room name) always arrives as exactly
// one argument: each argument is quoted by the rules the command-line
// splitter undoes (CommandLineToArgv), never pasted in as it stands.
#pragma once

#include <string>
#include <vector>

#include "platform/win/win_types.h"

// The argument as one word of a command line: unchanged when it has no
// blank, tab or quote, else in double quotes with quotes and the backslashes
// before them escaped.
std::wstring QuoteCommandLineArgument(const std::wstring& argument);

// The quoted arguments joined by blanks; split again they give arguments back.
std::wstring BuildCommandLine(const std::vector<std::wstring>& arguments);

// Starts program with arguments (argv[0] is the program itself); false when it
// cannot be started; it runs in workingFolder when one is given. The process id is returned through processId when given,
// and the process handle, when asked for, must be closed by the caller.
bool StartProgram(const std::wstring& program, const std::vector<std::wstring>& arguments,
                  unsigned* processId = nullptr, HANDLE* processHandle = nullptr,
                  const std::wstring& workingFolder = std::wstring());
