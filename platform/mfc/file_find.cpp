/*
 * Lists a folder once into m_entries and then steps through that copy with a cursor. FindFile
 * resets the state, splits the pattern at its last separator and filters the sorted names; m_next
 * counts the entries already stepped to, so the getters return empty values until the first
 * FindNextFile.
 */
#include "platform/mfc/file_find.h"

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <system_error>

#include "platform/win/native_path.h"
#include "platform/win/utf8.h"

namespace {

bool SameLetter(wchar_t a, wchar_t b) {
  return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
}

// Recursive match: * tries each possible length, including none, while other characters consume
// one letter. For a*c and abc, * first takes nothing and c fails against b, then it takes b and c
// matches.
bool Matches(std::wstring_view pattern, std::wstring_view name) {
  if (pattern.empty()) {
    return name.empty();
  }
  if (pattern[0] == L'*') {
    for (size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(pattern.substr(1), name.substr(skip))) {
        return true;
      }
    }
    return false;
  }
  if (name.empty() || (pattern[0] != L'?' && !SameLetter(pattern[0], name[0]))) {
    return false;
  }
  return Matches(pattern.substr(1), name.substr(1));
}

// Windows lets a trailing ".*" match names without any extension as well.
bool MatchesWindowsPattern(const std::wstring& pattern, const std::wstring& name) {
  if (Matches(pattern, name)) {
    return true;
  }
  // For *.* and README the first match fails for want of a dot; cut to *, the pattern matches.
  return pattern.size() >= 2 && pattern.ends_with(L".*") && Matches(pattern.substr(0, pattern.size() - 2), name);
}

}  // namespace

BOOL CFileFind::FindFile(const wchar_t* pattern) {
  Close();
  std::wstring full = pattern && *pattern ? pattern : L"*.*";
  size_t separator = full.find_last_of(L"\\/");
  m_folder = separator == std::wstring::npos ? L"" : full.substr(0, separator);
  std::wstring namePattern = separator == std::wstring::npos ? full : full.substr(separator + 1);

  std::error_code error;
  std::filesystem::path folder = m_folder.empty() ? std::filesystem::path(".") : orva::win::NativePath(m_folder);
  std::filesystem::directory_iterator listing(folder, error);
  if (error) {
    return FALSE;
  }
  std::vector<SEntry> found = {{L".", true, 0}, {L"..", true, 0}};
  for (const std::filesystem::directory_entry& entry : listing) {
    SEntry item;
    item.name = orva::win::FromUtf8(entry.path().filename().string());
    item.directory = entry.is_directory(error);
    item.length = item.directory ? 0 : entry.file_size(error);
    found.push_back(std::move(item));
  }
  // The sort starts after the two dot entries, which keeps them at the front.
  std::sort(found.begin() + 2, found.end(), [](const SEntry& a, const SEntry& b) { return a.name < b.name; });
  std::copy_if(found.begin(), found.end(), std::back_inserter(m_entries),
               [&namePattern](const SEntry& entry) { return MatchesWindowsPattern(namePattern, entry.name); });
  return m_entries.empty() ? FALSE : TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (m_next >= m_entries.size()) {
    return FALSE;
  }
  // With two entries, the first call returns TRUE at m_next 1 and the second FALSE at 2, yet the
  // second entry is then current and still has to be read by the caller.
  ++m_next;
  return m_next < m_entries.size() ? TRUE : FALSE;
}

void CFileFind::Close() {
  m_folder.clear();
  m_entries.clear();
  m_next = 0;
}

const CFileFind::SEntry* CFileFind::Current() const {
  // m_next is one-based here: 0 means no entry is current yet.
  return m_next >= 1 && m_next <= m_entries.size() ? &m_entries[m_next - 1] : nullptr;
}

CString CFileFind::GetFileName() const { return Current() ? CString(Current()->name) : CString(); }

CString CFileFind::GetFilePath() const {
  if (!Current()) {
    return CString();
  }
  return m_folder.empty() ? CString(Current()->name) : CString(m_folder + L"\\" + Current()->name);
}

BOOL CFileFind::IsDirectory() const { return Current() && Current()->directory ? TRUE : FALSE; }

BOOL CFileFind::IsDots() const {
  return Current() && (Current()->name == L"." || Current()->name == L"..") ? TRUE : FALSE;
}

uint64_t CFileFind::GetLength() const { return Current() ? Current()->length : 0; }
