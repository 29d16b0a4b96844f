// Names of the copies in one folder of a pack. Two resources on one slide
// whose files share a name would share one copy, and both shapes would end
// on the later file; so the second copy of a name in a folder becomes
// "name (2).ext", the third "name (3).ext", letters compared without regard
// to case. Writer and reader claim names for the same shapes in the same
// order, so both arrive at the same names.
#pragma once

#include <map>
#include <set>
#include <string>

class CPackEntryNames {
 public:
  // The name the copy of fileName (base and extension) gets in the folder entry.
  std::wstring Claim(const std::wstring& folderEntry, const std::wstring& base, const std::wstring& extension);

 private:
  std::map<std::wstring, std::set<std::wstring>> m_taken;
};
