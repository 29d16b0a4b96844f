// CFileFind: the entries of one folder that match a Windows pattern
// ("C:\folder\*.*", "Skins\*.png"), with * and ? compared without regard to
// case and "*.*" matching every name, "." and ".." included as Windows lists
// them. FindFile takes a snapshot of the folder; each FindNextFile makes the
// next entry current and returns FALSE when that entry is the last one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/mfc/string.h"
#include "platform/win/win_types.h"

class CFileFind {
 public:
  // FALSE when the folder cannot be read or nothing matches.
  BOOL FindFile(const wchar_t* pattern = nullptr);
  BOOL FindNextFile();
  void Close();

  CString GetFileName() const;
  // The folder as the pattern wrote it, a backslash, the name.
  CString GetFilePath() const;
  BOOL IsDirectory() const;
  BOOL IsDots() const;
  uint64_t GetLength() const;

 private:
  struct SEntry {
    std::wstring name;
    bool directory = false;
    uint64_t length = 0;
  };
  const SEntry* Current() const;

  std::wstring m_folder;
  std::vector<SEntry> m_entries;
  size_t m_next = 0;
};
