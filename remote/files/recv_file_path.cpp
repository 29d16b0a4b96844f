#include "remote/files/recv_file_path.h"

#include "core/files/file_helpers.h"
#include "core/log/log.h"
#include "remote/processor/received_files.h"

std::wstring GetRecvFilePath(const std::wstring& name, const wchar_t* caller) {
  const auto path = name.size() <= kMaxRecvFileName ? ReceivedFilePath(name) : std::nullopt;
  if (!path) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s, refused file name: %s", caller, name.c_str());
    return {};
  }
  CreateDirectories(*path);
  return *path;
}
