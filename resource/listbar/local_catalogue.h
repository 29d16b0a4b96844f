// The catalogue of the teacher's local resources: per local category (by its
// stored key) the files imported into the side panel, each remembered with
// the chapter that was current when it came in. The list bar owns it; the
// group explorer merges imports into it and removes entries. Saved to and
// loaded from the settings' local file list. UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/settings/local_resource_entry.h"

class CAppSettings;

inline constexpr int kLocalCategoryKeys = 10;
// The stored key of local category index 0 to 9 (category code minus 51); null outside.
const wchar_t* LocalCategoryKey(int index);

class CLocalCatalogue {
 public:
  // `settings` is where the catalogue is loaded from and saved to; null keeps it in memory.
  explicit CLocalCatalogue(CAppSettings* settings);

  // Loads the stored list and makes sure the ten categories exist.
  bool Load();
  bool Save() const;
  const std::vector<SLocalResourceEntry>* FindLocalCategory(const std::wstring& key) const;
  // An entry of a name already listed takes the new chapter, name, title and type
  // and keeps its guid; the list is then in caseless name order. Names compare
  // exactly: two files whose names differ only in case are two entries. False
  // when the category does not exist.
  bool MergeLocalEntries(const std::wstring& key, const std::vector<SLocalResourceEntry>& entries);
  bool MergeLocalEntriesAt(int index, const std::vector<SLocalResourceEntry>& entries);
  // Removes the first entry of that name and saves; `count` gets the entries left.
  bool RemoveLocalEntry(const std::wstring& key, const std::wstring& name, int* count);
  // Sets the title of the entry of that path and saves.
  bool Retitle(const std::wstring& key, const std::wstring& name, const std::wstring& title);
  // Renames the entry's file to the title with its old extension, in its folder, and
  // saves. A title that is empty or holds a separator, "..", or NUL is refused, and
  // a file already at the new name is never replaced.
  bool RenameLocalEntry(const std::wstring& key, const std::wstring& name, const std::wstring& title);
  // Drops entries whose file is gone (for the two exercise categories: whose folder).
  void Prune();
  // Adds the packed VR files (".zvvr") of that folder not listed yet, titled by their
  // file names, with the chapter given; the number added.
  int AddPackedVR(const std::wstring& folder, const std::wstring& guid, const std::wstring& chapter);
  LocalFileMap& Folders() { return m_folders; }

 private:
  CAppSettings* m_settings;
  LocalFileMap m_folders;
};
