// Splitting a command line written the Windows way into arguments, with the
// rules of the system's own splitter:
//  - the first argument (the program) ends at the first blank, or is quoted
//    as a whole; backslashes are plain characters in it. A line that begins
//    with a blank has an empty first argument;
//  - in the other arguments, 2n backslashes before a quote give n backslashes
//    and the quote opens or closes quoting; 2n+1 give n and a literal quote;
//    backslashes elsewhere are plain; inside quotes "" gives one literal quote;
//  - an empty line gives the running program's path alone.
// CommandLineToArgv returns one block (free it with LocalFree) holding the
// pointers and the strings.
#pragma once

#include <string>
#include <vector>

#include "platform/win/win_types.h"

wchar_t** CommandLineToArgv(const wchar_t* commandLine, int* argumentCount);

// The process's own command line written back the Windows way: the program's
// path (in quotes when it holds a blank), then each argument as QuoteArgument
// writes it, so that splitting the line gives the arguments back whole. Read
// once from the arguments the process was started with; valid until exit.
const wchar_t* GetCommandLine();

namespace orva::win {

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

// The argument as one word of a command line, past its first: unchanged when it
// has no blank, tab or quote, else in double quotes with quotes and the
// backslashes before them escaped, so that splitting gives it back whole.
std::wstring QuoteArgument(const std::wstring& argument);

// The line GetCommandLine answers, built from a program path and its arguments.
std::wstring JoinCommandLine(const std::wstring& program, const std::vector<std::wstring>& arguments);

}  // namespace orva::win
