// A settings file of sections and keys read and written the way the system's
// profile calls do it (GetPrivateProfileString, GetPrivateProfileInt,
// WritePrivateProfileString): section and key names compare without regard to
// letter case, values are trimmed and lose one pair of surrounding quotes, a
// missing file or key gives the caller's default, and a write creates the
// file and the section.
//
// The file is UTF-16LE with a byte-order mark and CRLF lines; a file without
// the mark (an older ANSI file, or UTF-8 with its mark) is still read, and is
// rewritten as UTF-16LE by the next write. Nothing is cached: every call reads
// the file as it is now, so values written by another process are seen at
// once. A write reads, changes and replaces the whole file under a lock that
// every process of the user takes for that folder, and replaces it through a
// temporary file, so a crash mid-write never loses it. Lines the writer does
// not touch (comments, other sections) are kept as they were.
#pragma once

#include <string>

class CProfileFile {
 public:
  // The buffer the system calls are usually given: 259 characters and a NUL.
  static constexpr size_t kDefaultBufferChars = 260;

  explicit CProfileFile(std::wstring path);

  const std::wstring& Path() const { return m_path; }

  // The stored value, or defaultValue when the file, the section or the key is
  // missing; cut to bufferChars - 1 characters like a fixed caller buffer.
  std::wstring GetString(const std::wstring& section, const std::wstring& key, const std::wstring& defaultValue,
                         size_t bufferChars = kDefaultBufferChars) const;
  // The leading decimal number of the stored value; a missing key gives
  // defaultValue, a negative or non-numeric stored value gives 0.
  int GetInt(const std::wstring& section, const std::wstring& key, int defaultValue) const;
  bool HasKey(const std::wstring& section, const std::wstring& key) const;

  // Sets the key (creating the section and the file); false when the file
  // cannot be written, and the file is then unchanged.
  bool WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value);
  bool DeleteKey(const std::wstring& section, const std::wstring& key);
  bool DeleteSection(const std::wstring& section);

 private:
  std::wstring m_path;
};
