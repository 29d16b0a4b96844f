#include "core/helpers/file_type_table.h"

#include <array>
#include <cwctype>

#include "core/text/string_util.h"

namespace {

struct SFileType {
  int code;
  const wchar_t* extensions;
};

constexpr std::array<SFileType, 10> kFileTypes = {{
    {kFileTypePresentation, L".ppt;.pptx;.zvpx;"},
    {kFileTypeVideo, L".asf;.avi;.mov;.mp4;.3gp;.mpeg;.mpg;.wmv;"},
    {kFileTypeImage, L".jpg;.png;.jpeg;.gif;.bmp;.icon;"},
    {kFileTypeFlash, L".swf;"},
    {kFileTypeAudio, L".wav;.mp3;.wma;.mid;"},
    {kFileTypePackage, L".pkg;"},
    {kFileTypeInteractivePackage, L".pkg;"},
    {kFileTypeVrPack, L".zvvr"},
    {kFileTypeOfficePresentation, L".odp;"},
    {kFileTypeOther, L""},
}};

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) {
    c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  }
  return text;
}

std::wstring LastExtension(const std::wstring& path) {
  const size_t dot = path.find_last_of(L'.');
  const size_t separator = path.find_last_of(L"\\/");
  if (dot == std::wstring::npos || (separator != std::wstring::npos && separator > dot)) {
    return {};
  }
  return Lower(path.substr(dot));
}

}  // namespace

void BuildFileTypeTable(FileTypeTable& table) {
  for (const SFileType& type : kFileTypes) {
    table[type.code] = type.extensions;
  }
}

// Whole extensions only: a list entry must equal the file's extension, so a
// short one (".pp", ".mp") never finds the list that holds a longer one.
int GetFileTypeId(const FileTypeTable& table, const std::wstring& path) {
  const std::wstring extension = LastExtension(path);
  if (extension.size() < 2) {
    return kFileTypeOther;
  }
  for (const auto& [code, extensions] : table) {
    if (code >= kFileTypeOther) {
      break;
    }
    for (const std::wstring& entry : SplitString(extensions, L';')) {
      if (entry == extension) {
        return code;
      }
    }
  }
  return kFileTypeOther;
}

bool IsVrPackFile(const FileTypeTable& table, const std::wstring& path) {
  const auto entry = table.find(kFileTypeVrPack);
  if (entry == table.end()) {
    return false;
  }
  const std::wstring lowered = Lower(path);
  for (const std::wstring& extension : SplitString(entry->second, L';')) {
    if (!extension.empty() && extension.size() < lowered.size() &&
        lowered.compare(lowered.size() - extension.size(), extension.size(), extension) == 0) {
      return true;
    }
  }
  return false;
}

const FileTypeTable& FileTypes() {
  static const FileTypeTable table = [] {
    FileTypeTable built;
    BuildFileTypeTable(built);
    return built;
  }();
  return table;
}
