// One entry of the local file list (LocalFile.dat): a resource the user keeps
// in one of the local-resource explorer's folders.
#pragma once

#include <map>
#include <string>
#include <vector>

struct SLocalResourceEntry {
  std::wstring guid;
  std::wstring chapter;
  std::wstring name;
  std::wstring title;
  int type = 0;

  bool operator==(const SLocalResourceEntry&) const = default;
};

// Folder name -> its entries, folders in ascending order of name.
using LocalFileMap = std::map<std::wstring, std::vector<SLocalResourceEntry>>;
