#include "resource/kinds/course_file_opening.h"

#include <filesystem>

#include "cloud/cache/zv_cloud_file_manager.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "resource/card/skin/open_file_copy_data.h"

namespace {

// Bytes of a file name most file systems hold.
constexpr size_t kNameBytes = 255;

bool IsUnsafe(wchar_t c) { return c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F; }

size_t Utf8Bytes(wchar_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// A path beside `path`, in its own folder, with that file name; the path's own separators kept.
std::wstring Beside(const std::wstring& path, const std::wstring& name) {
  return FromFsPath(ToFsPath(path).parent_path() / ToFsPath(name));
}

}  // namespace

std::wstring TitleFileName(const std::wstring& title, const std::wstring& extension) {
  const std::wstring dotted = extension.empty() ? std::wstring() : L"." + extension;
  size_t budget = 0;
  for (wchar_t c : dotted) budget += Utf8Bytes(c);
  if (budget >= kNameBytes) return {};
  budget = kNameBytes - budget;
  std::wstring name;
  for (wchar_t c : title) {
    const size_t bytes = Utf8Bytes(c);
    if (bytes > budget) break;  // whole characters only
    budget -= bytes;
    name += IsUnsafe(c) ? L'_' : c;
  }
  if (name.find_first_not_of(L". ") == std::wstring::npos) return {};
  return name + dotted;
}

std::wstring MoveToTitleName(const std::wstring& path, const std::wstring& title, const std::wstring& address) {
  const std::filesystem::path downloaded = ToFsPath(path);
  std::wstring extension = FromFsPath(downloaded.extension());
  if (!extension.empty()) extension.erase(0, 1);
  const std::wstring name = TitleFileName(title, extension);
  if (name.empty() || name == FromFsPath(downloaded.filename())) return path;
  const std::wstring target = Beside(path, name);
  std::error_code error;
  std::filesystem::rename(downloaded, ToFsPath(target), error);
  if (error) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"The courseware keeps its cache name %ls: %hs", path.c_str(),
             error.message().c_str());
    return path;
  }
  CZVCloudFileManager* cache = CZVCloudFileManager::GetInstance();
  const std::wstring recorded = cache->GetDownloadRecordByPath(address);
  if (!recorded.empty()) cache->SetDownloadRecordByPath(address, Beside(recorded, name));
  return target;
}

bool OpenDownloadedCourseware(const std::wstring& path, const std::wstring& title, const std::wstring& address) {
  return SendOpenFileToMainWindow(MoveToTitleName(path, title, address));
}
