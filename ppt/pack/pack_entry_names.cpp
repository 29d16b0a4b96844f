/*
 * Hands out names not yet taken in a folder, remembering them case-folded per folder; after
 * "A.mp4", a claim for "a.mp4" gives "a (2).mp4".
 */
#include "ppt/pack/pack_entry_names.h"

#include "ppt/pack/pack_format.h"

std::wstring CPackEntryNames::Claim(const std::wstring& folderEntry, const std::wstring& base,
                                    const std::wstring& extension) {
  std::set<std::wstring>& taken = m_taken[FoldPackCase(folderEntry)];
  std::wstring name = base + extension;
  for (int copy = 2; taken.count(FoldPackCase(name)) != 0; ++copy) {
    name = base + L" (" + std::to_wstring(copy) + L")" + extension;
  }
  taken.insert(FoldPackCase(name));
  return name;
}
