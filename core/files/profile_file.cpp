#include "core/files/profile_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "core/files/atomic_file.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "core/text/string_util.h"

namespace {

using Lines = std::vector<std::wstring>;

bool EqualNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
           return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
         });
}

std::wstring DecodeProfileText(const std::string& bytes) {
  if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFF && static_cast<uint8_t>(bytes[1]) == 0xFE) {
    std::u16string units((bytes.size() - 2) / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i) {
      units[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 + 2 * i]) |
                                       (static_cast<uint8_t>(bytes[3 + 2 * i]) << 8));
    }
    return Utf16ToWide(units);
  }
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    return Utf8ToWide(bytes.substr(3));
  }
  return AnsiToWide(bytes);
}

std::string EncodeProfileText(const Lines& lines) {
  std::wstring text;
  for (const std::wstring& line : lines) {
    text += line;
    text += L"\r\n";
  }
  std::u16string units = WideToUtf16(text);
  std::string bytes = "\xFF\xFE";
  bytes.reserve(2 + units.size() * 2);
  for (char16_t unit : units) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  }
  return bytes;
}

Lines ReadLines(const std::wstring& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    return {};
  }
  Lines lines = SplitString(DecodeProfileText(bytes), L'\n');
  for (std::wstring& line : lines) {
    if (!line.empty() && line.back() == L'\r') {
      line.pop_back();
    }
  }
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  return lines;
}

std::optional<std::wstring> SectionName(const std::wstring& line) {
  std::wstring trimmed = line;
  TrimSpaces(trimmed);
  if (trimmed.size() < 2 || trimmed.front() != L'[') {
    return std::nullopt;
  }
  size_t close = trimmed.find(L']');
  if (close == std::wstring::npos) {
    return std::nullopt;
  }
  std::wstring name = trimmed.substr(1, close - 1);
  return TrimSpaces(name);
}

std::optional<std::wstring> KeyName(const std::wstring& line) {
  size_t equals = line.find(L'=');
  if (equals == std::wstring::npos) {
    return std::nullopt;
  }
  std::wstring key = line.substr(0, equals);
  return TrimSpaces(key);
}

std::wstring ValueOf(const std::wstring& line) {
  std::wstring value = line.substr(line.find(L'=') + 1);
  TrimSpaces(value);
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// Lines [begin, end) of a section's body: begin is the line after its header.
struct SSectionRange {
  size_t header = 0;
  size_t begin = 0;
  size_t end = 0;
};

std::optional<SSectionRange> FindSection(const Lines& lines, const std::wstring& section) {
  for (size_t i = 0; i < lines.size(); ++i) {
    std::optional<std::wstring> name = SectionName(lines[i]);
    if (!name || !EqualNoCase(*name, section)) {
      continue;
    }
    size_t end = i + 1;
    while (end < lines.size() && !SectionName(lines[end])) {
      ++end;
    }
    return SSectionRange{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<size_t> FindKey(const Lines& lines, const SSectionRange& range, const std::wstring& key) {
  for (size_t i = range.begin; i < range.end; ++i) {
    std::optional<std::wstring> name = KeyName(lines[i]);
    if (name && EqualNoCase(*name, key)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::wstring> Lookup(const std::wstring& path, const std::wstring& section, const std::wstring& key) {
  Lines lines = ReadLines(path);
  std::optional<SSectionRange> range = FindSection(lines, section);
  if (!range) {
    return std::nullopt;
  }
  std::optional<size_t> line = FindKey(lines, *range, key);
  if (!line) {
    return std::nullopt;
  }
  return ValueOf(lines[*line]);
}

// Holds the lock that serialises every writer of profile files in one folder,
// across the user's processes (the system serialises its profile calls too).
class CFolderWriteLock {
 public:
  explicit CFolderWriteLock(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd >= 0) {
      ::flock(m_fd, LOCK_EX);
    }
  }
  ~CFolderWriteLock() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  CFolderWriteLock(const CFolderWriteLock&) = delete;
  CFolderWriteLock& operator=(const CFolderWriteLock&) = delete;

 private:
  int m_fd = -1;
};

bool RewriteUnderLock(const std::wstring& path, const std::function<bool(Lines&)>& change) {
  std::filesystem::path fsPath = ToFsPath(path);
  CFolderWriteLock lock(fsPath.has_parent_path() ? fsPath.parent_path() : std::filesystem::path("."));
  Lines lines = ReadLines(path);
  if (!change(lines)) {
    return true;  // nothing to change
  }
  return WriteFileAtomically(path, EncodeProfileText(lines));
}

}  // namespace

CProfileFile::CProfileFile(std::wstring path) : m_path(std::move(path)) {}

std::wstring CProfileFile::GetString(const std::wstring& section, const std::wstring& key,
                                     const std::wstring& defaultValue, size_t bufferChars) const {
  std::wstring value = Lookup(m_path, section, key).value_or(defaultValue);
  size_t limit = bufferChars == 0 ? 0 : bufferChars - 1;
  if (value.size() > limit) {
    value.resize(limit);
  }
  return value;
}

int CProfileFile::GetInt(const std::wstring& section, const std::wstring& key, int defaultValue) const {
  std::optional<std::wstring> value = Lookup(m_path, section, key);
  if (!value) {
    return defaultValue;
  }
  long long number = 0;
  size_t i = (!value->empty() && (*value)[0] == L'+') ? 1 : 0;
  for (; i < value->size() && std::iswdigit(static_cast<wint_t>((*value)[i])); ++i) {
    number = std::min<long long>(number * 10 + ((*value)[i] - L'0'), 0x7FFFFFFF);
  }
  return static_cast<int>(number);
}

bool CProfileFile::HasKey(const std::wstring& section, const std::wstring& key) const {
  return Lookup(m_path, section, key).has_value();
}

bool CProfileFile::WriteString(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
  std::wstring line = key + L"=" + value;
  return RewriteUnderLock(m_path, [&](Lines& lines) {
    std::optional<SSectionRange> range = FindSection(lines, section);
    if (!range) {
      lines.push_back(L"[" + section + L"]");
      lines.push_back(line);
      return true;
    }
    if (std::optional<size_t> found = FindKey(lines, *range, key)) {
      lines[*found] = line;
      return true;
    }
    size_t insertAt = range->end;
    while (insertAt > range->begin && lines[insertAt - 1].empty()) {
      --insertAt;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), line);
    return true;
  });
}

bool CProfileFile::DeleteKey(const std::wstring& section, const std::wstring& key) {
  return RewriteUnderLock(m_path, [&](Lines& lines) {
    std::optional<SSectionRange> range = FindSection(lines, section);
    std::optional<size_t> found = range ? FindKey(lines, *range, key) : std::nullopt;
    if (!found) {
      return false;
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*found));
    return true;
  });
}

bool CProfileFile::DeleteSection(const std::wstring& section) {
  return RewriteUnderLock(m_path, [&](Lines& lines) {
    std::optional<SSectionRange> range = FindSection(lines, section);
    if (!range) {
      return false;
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(range->header),
                lines.begin() + static_cast<std::ptrdiff_t>(range->end));
    return true;
  });
}
