#include "platform/win/window_directory.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/win/runtime_folder.h"

namespace orva::win {

namespace {

// Class names and titles are stored as UTF-8; a wchar_t holds one code point here.
std::string ToUtf8(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) {
    auto cp = static_cast<uint32_t>(c);
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

std::wstring FromUtf8(const std::string& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
      out += L'\uFFFD';
      ++i;
      continue;
    }
    uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool valid = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      valid = valid && (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    out += valid ? static_cast<wchar_t>(cp) : L'\uFFFD';
    i += valid ? extra + 1 : 1;
  }
  return out;
}

std::string HandleName(HWND window) {
  char name[32];
  std::snprintf(name, sizeof(name), "%016llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return name;
}

// Lines: handle, process id, process start, thread id, visible, class; the title
// is the rest of the file, so it may hold line breaks.
std::string Format(const SDirectoryEntry& entry) {
  std::ostringstream out;
  out << reinterpret_cast<uintptr_t>(entry.handle) << '\n'
      << entry.processId << '\n'
      << entry.processStart << '\n'
      << entry.threadId << '\n'
      << (entry.visible ? 1 : 0) << '\n'
      << ToUtf8(entry.className) << '\n'
      << ToUtf8(entry.title);
  return out.str();
}

std::optional<SDirectoryEntry> Parse(const std::string& text) {
  std::istringstream in(text);
  SDirectoryEntry entry;
  uintptr_t handle = 0;
  int visible = 0;
  std::string className;
  if (!(in >> handle >> entry.processId >> entry.processStart >> entry.threadId >> visible)) {
    return std::nullopt;
  }
  in.ignore(1);
  if (!std::getline(in, className)) {
    return std::nullopt;
  }
  std::string title((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  entry.handle = reinterpret_cast<HWND>(handle);
  entry.visible = visible != 0;
  entry.className = FromUtf8(className);
  entry.title = FromUtf8(title);
  return entry;
}

}  // namespace

std::filesystem::path CWindowDirectory::Folder() {
  std::filesystem::path folder = RuntimeFolder() / "windows";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

uint64_t CWindowDirectory::ProcessStart(DWORD processId) {
  std::ifstream in("/proc/" + std::to_string(processId) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command name in brackets may hold blanks; fields are counted after it.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) {
    return 0;
  }
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  for (int index = 3; index <= 22 && fields >> field; ++index) {
    if (index == 22) {
      return std::stoull(field);
    }
  }
  return 0;
}

void CWindowDirectory::Publish(SDirectoryEntry entry) {
  std::filesystem::path folder = Folder();
  std::filesystem::path target = folder / HandleName(entry.handle);
  std::filesystem::path temporary = folder / ("." + HandleName(entry.handle) + ".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << Format(entry);
    if (!out) {
      return;
    }
  }
  std::error_code failed;
  std::filesystem::rename(temporary, target, failed);
}

void CWindowDirectory::Withdraw(HWND window) {
  std::error_code ignored;
  std::filesystem::remove(Folder() / HandleName(window), ignored);
}

std::optional<SDirectoryEntry> CWindowDirectory::ReadLive(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<SDirectoryEntry> entry = Parse(text);
  if (!entry) {
    return std::nullopt;
  }
  if (ProcessStart(entry->processId) != entry->processStart) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return std::nullopt;
  }
  return entry;
}

std::vector<SDirectoryEntry> CWindowDirectory::OtherProcesses() {
  std::vector<SDirectoryEntry> entries;
  std::error_code failed;
  DWORD self = static_cast<DWORD>(::getpid());
  for (const auto& item : std::filesystem::directory_iterator(Folder(), failed)) {
    if (item.path().filename().string().starts_with(".")) {
      continue;
    }
    if (std::optional<SDirectoryEntry> entry = ReadLive(item.path()); entry && entry->processId != self) {
      entries.push_back(std::move(*entry));
    }
  }
  return entries;
}

std::optional<SDirectoryEntry> CWindowDirectory::Lookup(HWND window) {
  std::optional<SDirectoryEntry> entry = ReadLive(Folder() / HandleName(window));
  if (entry && entry->handle != window) {
    return std::nullopt;
  }
  return entry;
}

}  // namespace orva::win
