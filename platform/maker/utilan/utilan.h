// The maker's utility library as the upgrade assistant calls it: text
// conversions, file facts and the program's folders. Class-level operations
// only, except StringToWString; nothing here keeps state.
//
// The program folder is ORVASHOW_HOME when set, else the folder of the running
// executable; paths are native and folders end with a separator.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class Charset {
 public:
  static std::string UnicodeToUTF8(const std::wstring& text);
  // Bytes that are not UTF-8 become U+FFFD.
  static std::wstring UTF8ToUnicode(const std::string& text);
};

// The wide form of UTF-8 text; returns the number of characters written.
int StringToWString(const std::string& text, std::wstring& wide);

class FileUtils {
 public:
  // The last path component, extension included (either separator counts).
  static std::wstring getFileName(const std::wstring& path);
  // The size in bytes; -1 when the file cannot be read.
  static int64_t GetFileSize(const std::wstring& path);
  // 32 lower-case hexadecimal digits of the content, read in blocks; empty when
  // the file cannot be read.
  static std::string GetFileMd5(const std::wstring& path);
};

class CommonUtils {
 public:
  static std::wstring getProgramPath();  // ends with a separator
  static std::wstring getUpgradePath();  // Upgrade under the program folder, ends with a separator
};

class CBrowseDir {
 public:
  // The regular files directly in the folder (UTF-8) whose names match the
  // pattern ("*" any run, "?" one character; case as written), keyed by their
  // bare UTF-8 names in ascending byte order; values are the full paths.
  static std::map<std::string, std::string> BeginBrowses(const std::string& folder, const std::string& pattern);
};
