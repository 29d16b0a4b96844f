/*
 * Offers stateless helpers for text, numbers and paths, with null text becoming an empty string.
 * The splitting functions look at characters only; CreateFolderTree uses them to change the disk.
 */
#include "net/path_text_util.h"

#include <cwchar>
#include <filesystem>

#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

constexpr size_t kComponentLimit = 255;

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::wstring Utf8CStringToWide(const char* text) { return text == nullptr ? std::wstring() : Utf8ToWide(text); }

std::string WideCStringToUtf8(const wchar_t* text) { return text == nullptr ? std::string() : WideToUtf8(text); }

std::string IntToDecimalString(int32_t value) { return std::to_string(value); }

std::string UInt64ToDecimalString(uint64_t value) { return std::to_string(value); }

std::wstring GetModuleFolder() { return GetAppDirectoryWithSlash(); }

std::string GetModuleFolderUtf8() { return WideToUtf8(GetModuleFolder()); }

void SplitFolderComponents(const std::wstring& path, std::vector<std::wstring>& components) {
  // The added separator closes the last component, so the loop needs no extra step after it.
  // Results are appended to whatever the vector already holds.
  const std::wstring text = path + L'\\';
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsSeparator(text[i])) {
      components.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
}

// Creates one level at a time, since create_directory needs an existing parent. Errors are
// dropped, so a caller learns of a failure only when it uses the folder.
void CreateFolderTree(const std::wstring& folder) {
  std::vector<std::wstring> components;
  SplitFolderComponents(folder, components);
  std::wstring built;
  for (const std::wstring& component : components) {
    // An absolute path begins with an empty component: the root.
    built += component + kPathSeparator;
    std::error_code ignored;
    if (!std::filesystem::exists(ToFsPath(built), ignored)) {
      std::filesystem::create_directory(ToFsPath(built), ignored);
    }
  }
}

std::wstring GetFileNameOfPath(const std::wstring& path) {
  const size_t cut = path.find_last_of(L"\\/");
  const std::wstring name = cut == std::wstring::npos ? path : path.substr(cut + 1);
  const std::wstring folder = cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
  const size_t dot = name.rfind(L'.');
  const size_t stemLength = dot == std::wstring::npos ? name.size() : dot;
  // The folder, stem and extension are each limited. "C:\dir\clip.tar.gz" measures 7, 8 and 3,
  // separator and dot included, and gives "clip.tar.gz".
  if (folder.size() > kComponentLimit || stemLength > kComponentLimit || name.size() - stemLength > kComponentLimit) {
    return {};
  }
  return name;
}

// Drops one closing separator, then cuts after the previous one: "C:\a\b\" gives "C:\a\", while
// "C:\" gives an empty string.
std::wstring GetParentFolderPath(const std::wstring& path) {
  std::wstring text = path;
  if (!text.empty() && IsSeparator(text.back())) {
    text.pop_back();
  }
  const size_t cut = text.find_last_of(L"\\/");
  return cut == std::wstring::npos ? std::wstring() : text.substr(0, cut + 1);
}
