#include "resource/listbar/local_catalogue.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <set>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "app/settings/app_settings.h"
#include "core/text/program_paths.h"

namespace {

const wchar_t* const kKeys[kLocalCategoryKeys] = {
    L"导入资源", L"本地课件", L"本地视频", L"本地图片", L"本地动画",
    L"本地音频", L"基础习题", L"互动习题", L"VR资源",   L"其他",
};

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool CaselessLess(const std::wstring& a, const std::wstring& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](wchar_t x, wchar_t y) { return FoldAscii(x) < FoldAscii(y); });
}

bool ByName(const SLocalResourceEntry& a, const SLocalResourceEntry& b) { return CaselessLess(a.name, b.name); }

constexpr int kVRIndex = 8;
constexpr int kVRType = 59;

bool IsExerciseKey(const std::wstring& key) { return key == kKeys[6] || key == kKeys[7]; }

// A title names one file in the entry's folder: no separator, no "..", no NUL, not empty.
bool IsPlainTitle(const std::wstring& title) {
  return !title.empty() && title.find_first_of(L"/\\") == std::wstring::npos &&
         title.find(L"..") == std::wstring::npos && title.find(L'\0') == std::wstring::npos;
}

// rename(2) would replace a file at the target; this refuses to.
bool RenameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  return syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
}

}  // namespace

const wchar_t* LocalCategoryKey(int index) { return index >= 0 && index < kLocalCategoryKeys ? kKeys[index] : nullptr; }

CLocalCatalogue::CLocalCatalogue(CAppSettings* settings) : m_settings(settings) {
  for (const wchar_t* key : kKeys) m_folders[key];
}

bool CLocalCatalogue::Load() {
  LocalFileMap stored;
  const bool loaded = m_settings && m_settings->LoadLocalFileList(stored);
  if (loaded) m_folders = std::move(stored);
  for (const wchar_t* key : kKeys) m_folders[key];
  return loaded;
}

bool CLocalCatalogue::Save() const { return m_settings && m_settings->SaveLocalFileList(m_folders); }

const std::vector<SLocalResourceEntry>* CLocalCatalogue::FindLocalCategory(const std::wstring& key) const {
  auto found = m_folders.find(key);
  return found == m_folders.end() ? nullptr : &found->second;
}

bool CLocalCatalogue::MergeLocalEntries(const std::wstring& key, const std::vector<SLocalResourceEntry>& entries) {
  auto found = m_folders.find(key);
  if (found == m_folders.end()) return false;
  std::vector<SLocalResourceEntry>& listed = found->second;
  for (SLocalResourceEntry& entry : listed) {
    auto fresh = std::find_if(entries.begin(), entries.end(),
                              [&](const SLocalResourceEntry& e) { return e.name == entry.name; });
    if (fresh == entries.end()) continue;
    entry.chapter = fresh->chapter;
    entry.title = fresh->title;
    entry.type = fresh->type;
  }
  std::vector<SLocalResourceEntry> added = entries;
  std::stable_sort(listed.begin(), listed.end(), ByName);
  std::stable_sort(added.begin(), added.end(), ByName);
  std::vector<SLocalResourceEntry> merged;
  std::merge(listed.begin(), listed.end(), added.begin(), added.end(), std::back_inserter(merged), ByName);
  std::set<std::wstring> seen;
  std::erase_if(merged, [&seen](const SLocalResourceEntry& entry) { return !seen.insert(entry.name).second; });
  listed = std::move(merged);
  return true;
}

bool CLocalCatalogue::MergeLocalEntriesAt(int index, const std::vector<SLocalResourceEntry>& entries) {
  const wchar_t* key = LocalCategoryKey(index);
  return key && MergeLocalEntries(key, entries);
}

bool CLocalCatalogue::RemoveLocalEntry(const std::wstring& key, const std::wstring& name, int* count) {
  auto found = m_folders.find(key);
  if (found == m_folders.end()) return false;
  auto& listed = found->second;
  auto entry = std::find_if(listed.begin(), listed.end(), [&](const SLocalResourceEntry& e) { return e.name == name; });
  if (entry == listed.end()) return false;
  listed.erase(entry);
  Save();
  if (count) *count = static_cast<int>(listed.size());
  return true;
}

bool CLocalCatalogue::Retitle(const std::wstring& key, const std::wstring& name, const std::wstring& title) {
  auto found = m_folders.find(key);
  if (found == m_folders.end()) return false;
  for (SLocalResourceEntry& entry : found->second) {
    if (entry.name != name) continue;
    entry.title = title;
    Save();
    return true;
  }
  return false;
}

bool CLocalCatalogue::RenameLocalEntry(const std::wstring& key, const std::wstring& name, const std::wstring& title) {
  if (!IsPlainTitle(title)) return false;
  auto found = m_folders.find(key);
  if (found == m_folders.end()) return false;
  for (SLocalResourceEntry& entry : found->second) {
    if (entry.name != name) continue;
    const std::filesystem::path from = ToFsPath(entry.name);
    const std::filesystem::path to = from.parent_path() / ToFsPath(title + FromFsPath(from.extension()));
    if (!RenameWithoutReplacing(from, to)) return false;
    entry.name = FromFsPath(to);
    entry.title = title;
    Save();
    return true;
  }
  return false;
}

void CLocalCatalogue::Prune() {
  std::error_code ignored;
  for (auto& [key, entries] : m_folders) {
    const bool folders = IsExerciseKey(key);
    std::erase_if(entries, [folders, &ignored](const SLocalResourceEntry& entry) {
      const std::filesystem::path path = ToFsPath(entry.name);
      return folders ? !std::filesystem::is_directory(path, ignored) : !std::filesystem::is_regular_file(path, ignored);
    });
  }
}

int CLocalCatalogue::AddPackedVR(const std::wstring& folder, const std::wstring& guid, const std::wstring& chapter) {
  std::error_code ignored;
  std::filesystem::create_directories(ToFsPath(folder), ignored);
  std::vector<SLocalResourceEntry>& listed = m_folders[kKeys[kVRIndex]];
  int added = 0;
  for (const auto& file : std::filesystem::directory_iterator(ToFsPath(folder), ignored)) {
    if (!file.is_regular_file(ignored) || file.path().extension() != ".zvvr") continue;
    const std::wstring name = FromFsPath(file.path());
    if (std::any_of(listed.begin(), listed.end(), [&](const SLocalResourceEntry& e) { return e.name == name; })) continue;
    listed.push_back({guid, chapter, name, FromFsPath(file.path().stem()), kVRType});
    ++added;
  }
  return added;
}
