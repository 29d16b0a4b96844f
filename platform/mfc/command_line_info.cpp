#include "platform/mfc/command_line_info.h"

namespace {

// "/p" and "-p" are flags; an absolute path here also begins with a slash, so
// a slash-led argument with another separator in it is a file.
bool IsFlag(const std::wstring& argument) {
  if (argument.size() < 2) return false;
  if (argument[0] == L'-') return true;
  return argument[0] == L'/' && argument.find(L'/', 1) == std::wstring::npos;
}

}  // namespace

void CCommandLineInfo::ParseParam(const wchar_t* parameter, BOOL isFlag, BOOL) {
  if (!isFlag && m_strFileName.IsEmpty()) {
    m_strFileName = parameter;
    m_nShellCommand = FileOpen;
  }
}

void CCommandLineInfo::ParseArguments(const std::vector<std::wstring>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::wstring& argument = arguments[i];
    const bool flag = IsFlag(argument);
    ParseParam(flag ? argument.c_str() + 1 : argument.c_str(), flag ? TRUE : FALSE,
               i + 1 == arguments.size() ? TRUE : FALSE);
  }
}
