#include "resource/listbar/local_catalogue.h"

#include <algorithm>
#include <iterator>

#include "app/settings/app_settings.h"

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

bool CaselessEqual(const std::wstring& a, const std::wstring& b) { return !CaselessLess(a, b) && !CaselessLess(b, a); }

bool ByName(const SLocalResourceEntry& a, const SLocalResourceEntry& b) { return CaselessLess(a.name, b.name); }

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

const std::vector<SLocalResourceEntry>* CLocalCatalogue::Find(const std::wstring& key) const {
  auto found = m_folders.find(key);
  return found == m_folders.end() ? nullptr : &found->second;
}

bool CLocalCatalogue::Merge(const std::wstring& key, const std::vector<SLocalResourceEntry>& entries) {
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
  merged.erase(std::unique(merged.begin(), merged.end(),
                           [](const SLocalResourceEntry& a, const SLocalResourceEntry& b) {
                             return CaselessEqual(a.name, b.name);
                           }),
               merged.end());
  listed = std::move(merged);
  return true;
}

bool CLocalCatalogue::MergeAt(int index, const std::vector<SLocalResourceEntry>& entries) {
  const wchar_t* key = LocalCategoryKey(index);
  return key && Merge(key, entries);
}

bool CLocalCatalogue::Remove(const std::wstring& key, const std::wstring& name, int* count) {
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
    if (!CaselessEqual(entry.name, name)) continue;
    entry.title = title;
    Save();
    return true;
  }
  return false;
}
