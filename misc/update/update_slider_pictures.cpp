#include "misc/update/update_slider_pictures.h"

#include <fstream>

#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "platform/maker/updater/update_manifest.h"

namespace {

bool IsFile(const std::wstring& path) { return FileExists(path) && !IsDirectoryPath(path); }

}  // namespace

std::vector<std::wstring> ListUpdateSliderPictures(const std::wstring& folder) {
  std::vector<std::wstring> pictures;
  std::ifstream list(ToFsPath(JoinPath(folder, L"List.txt")), std::ios::binary);
  std::string line;
  while (std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::wstring name = Utf8ToWide(line);
    if (!IsConfinedName(name)) continue;
    const std::wstring path = JoinPath(folder, name);
    if (IsFile(path)) pictures.push_back(path);
  }
  const std::wstring fallback = JoinPath(folder, L"Default.png");
  if (pictures.empty() && IsFile(fallback)) pictures.push_back(fallback);
  return pictures;
}
