// The search panel's keyword history, newest first, at most ten entries, each
// with the local day of its search. On disk it is one compact JSON line in
// the ANSI code page ({"date","keyword"} objects in an array), the form older
// installations wrote; writes replace the file whole through a temporary name,
// so a crash never leaves half a history. The history drop-down edits the
// same file; this store reads it again on every load. UI thread only.
#pragma once

#include <ctime>
#include <string>
#include <vector>

struct SSearchHistoryEntry {
  std::wstring date;
  std::wstring keyword;
  bool operator==(const SSearchHistoryEntry&) const = default;
};

// The local date of the time as "%Y-%m-%d"; empty when it has no local date.
std::wstring FormatDateYmd(std::time_t when);

class CSearchHistoryStore {
 public:
  static constexpr size_t kMaxEntries = 10;

  explicit CSearchHistoryStore(std::wstring file) : m_file(std::move(file)) {}

  // Reads the file: a missing file is an empty history. False for a file that
  // is not a history (not JSON, not an array, entries without two texts,
  // bytes outside the code page): the history is then empty and the file
  // stays as it is until the next add. A longer list is cut to ten.
  bool Load();
  // Puts the keyword first with the day of now, drops an older entry of the
  // same keyword (case matters) or else the oldest of a full list, and writes
  // the file. The memory holds the new list even when the file cannot be written.
  void Add(const std::wstring& keyword, std::time_t now);
  // Takes one keyword out and writes the rest (an empty list as "[]").
  void Remove(const std::wstring& keyword);
  // Deletes the file and forgets every entry.
  void Clear();

  const std::vector<SSearchHistoryEntry>& Entries() const { return m_entries; }
  const std::wstring& File() const { return m_file; }

 private:
  void Write() const;

  std::wstring m_file;
  std::vector<SSearchHistoryEntry> m_entries;
};
