#include "remote/files/recv_file_path.h"

#include <algorithm>

#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"

bool IsPlainFileName(const std::wstring& name) {
  if (name.empty() || name.size() > kMaxRecvFileName || name == L"." || name == L"..") {
    return false;
  }
  return std::none_of(name.begin(), name.end(),
                      [](wchar_t c) { return c == L'/' || c == L'\\' || c == L':' || c < 0x20; });
}

std::wstring GetRecvFilePath(const std::wstring& name, const wchar_t* caller) {
  if (!IsPlainFileName(name)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s, refused file name: %s", caller, name.c_str());
    return {};
  }
  const std::wstring folder = ProgramPath(L"Cache", L"RecvFiles");
  CreateDirectoryTree(folder);
  return JoinPath(folder, name);
}
