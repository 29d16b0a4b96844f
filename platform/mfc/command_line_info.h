// What the application's command line asks for, as ParseCommandLine reads it:
// the first argument that is not a flag (/x or -x) is the file to open.
#pragma once

#include <string>
#include <vector>

#include "platform/mfc/string.h"
#include "platform/win/win_types.h"

class CCommandLineInfo {
 public:
  enum { FileNew, FileOpen, FileNothing };

  virtual ~CCommandLineInfo() = default;
  // Called for each argument after the program name.
  virtual void ParseParam(const wchar_t* parameter, BOOL isFlag, BOOL isLast);
  // Hands each argument after the program name to ParseParam, a flag without its lead.
  void ParseArguments(const std::vector<std::wstring>& arguments);

  int m_nShellCommand = FileNew;
  CString m_strFileName;
};
