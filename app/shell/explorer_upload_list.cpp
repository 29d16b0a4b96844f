#include "app/shell/explorer_upload_list.h"

#include "app/services/routing_services.h"
#include "core/text/string_util.h"

std::wstring g_strExplorerUploadList;
int g_bExplorerUploadList = 0;

std::wstring ParseRHUploadSelectedFiles(const std::wstring& commandLine) {
  const wchar_t* key = FindNoCase(commandLine.c_str(), kUploadListKey);
  if (key == nullptr) return {};
  std::wstring list(key + std::char_traits<wchar_t>::length(kUploadListKey));
  if (!list.empty() && list.back() == L'"') list.pop_back();
  return list;
}

unsigned RunUploadListThread(const std::wstring& commandLine) {
  if (commandLine.find(kUploadListKey) == std::wstring::npos) {
    g_bExplorerUploadList = 0;
    return 1;
  }
  g_bExplorerUploadList = 1;
  g_strExplorerUploadList = ParseRHUploadSelectedFiles(commandLine);
  UploadOperateFilesSlot::Get().SetSelectedFiles(g_strExplorerUploadList, 0);
  return 1;
}
