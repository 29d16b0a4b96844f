#include "platform/dui/control_map.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <json/json.h>

#include "platform/dui/container_ui.h"
#include "platform/dui/rect_math.h"
#include "platform/win/native_window.h"
#include "platform/win/runtime_withdrawal.h"
#include "platform/win/timer.h"
#include "platform/win/utf8.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"

namespace DuiLib {

namespace {

// Far from the ids the paint manager gives control timers (from 0x100 up) and those windows pick for their own.
constexpr UINT_PTR kMapTimer = 0x4F4D4150;
// Long enough for a burst of layouts (a slide-in, a list filling) to end in one write.
constexpr UINT kRestMs = 150;

// The folder named, when it is this user's own and no one else's; empty otherwise.
std::string PrivateFolder() {
  const char* named = std::getenv(kControlMapVariable);
  if (named == nullptr || *named == '\0') return {};
  struct stat seen {};
  if (lstat(named, &seen) != 0 || !S_ISDIR(seen.st_mode) || seen.st_uid != geteuid() || (seen.st_mode & 077) != 0) {
    return {};
  }
  return named;
}

std::string HandleName(HWND window) {
  char name[32];
  std::snprintf(name, sizeof name, "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(window)));
  return name;
}

std::string WindowString(HWND window, int (*get)(HWND, wchar_t*, int)) {
  wchar_t text[256] = {};
  get(window, text, 256);
  return orva::win::ToUtf8(text);
}

Json::Value RectOf(const RECT& rc) {
  Json::Value rect(Json::arrayValue);
  for (LONG side : {rc.left, rc.top, rc.right, rc.bottom}) rect.append(static_cast<Json::Int>(side));
  return rect;
}

Json::Value Entry(std::wstring_view name, std::wstring_view controlClass, std::wstring_view text, const RECT& rect) {
  Json::Value entry;
  entry["name"] = orva::win::ToUtf8(name);
  entry["class"] = orva::win::ToUtf8(controlClass);
  entry["text"] = orva::win::ToUtf8(text);
  entry["rect"] = RectOf(rect);
  return entry;
}

std::string MapText(HWND window, Json::Value controls) {
  RECT client{};
  GetClientRect(window, &client);
  Json::Value map;
  map["handle"] = HandleName(window);
  map["window"] = static_cast<Json::UInt64>(GetNativeXWindow(window));
  map["class"] = WindowString(window, &GetClassName);
  map["title"] = WindowString(window, &GetWindowText);
  map["width"] = static_cast<Json::Int>(client.right - client.left);
  map["height"] = static_cast<Json::Int>(client.bottom - client.top);
  map["controls"] = std::move(controls);
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, map);
}

// A hidden container hides all it holds, and a container shows of its children only what lies inside it.
void ListShown(CControlUI* control, const RECT& shownArea, Json::Value& controls) {
  if (!control->IsVisible()) return;
  RECT shown{};
  if (!IntersectRect(&shown, &control->GetPos(), &shownArea)) return;
  if (control->IsEnabled() && !control->GetName().IsEmpty()) {
    controls.append(Entry(control->GetName().Str(), control->GetClass(), control->GetText().Str(), shown));
  }
  auto* container = static_cast<CContainerUI*>(control->GetInterface(L"Container"));
  if (container == nullptr) return;
  for (CControlUI* child : container->Items()) ListShown(child, shown, controls);
}

bool WritePrivately(const std::string& path, const std::string& text) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
    if (wrote <= 0) break;
    done += static_cast<size_t>(wrote);
  }
  return close(fd) == 0 && done == text.size();
}

// A file of the folder, "<handle>.json" or ".<handle>.tmp", that a window of this process wrote. Only the spelling
// HandleName gives counts: a number read more freely (a sign, a "0x") could name this process in a file it never
// wrote.
bool OfThisProcess(const char* file) {
  const bool temporary = *file == '.';
  if (temporary) ++file;
  constexpr int kHandleDigits = 16;
  unsigned long long handle = 0;
  int digits = 0;
  for (; digits <= kHandleDigits; ++digits) {
    const char c = file[digits];
    const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (value < 0) break;
    handle = handle << 4 | static_cast<unsigned>(value);
  }
  if (digits == 0 || digits > kHandleDigits || std::strcmp(file + digits, temporary ? ".tmp" : ".json") != 0) {
    return false;
  }
  return orva::win::ProcessOfHandle(reinterpret_cast<HWND>(static_cast<uintptr_t>(handle))) ==
         static_cast<DWORD>(getpid());
}

// A process that ends at once destroys no window, so no map keeper of its removes its file: the maps of windows it
// never hid would tell a test of controls nobody shows. Found by their names, as no lock may be taken then.
void RemoveThisProcessMaps() {
  const std::string folder = PrivateFolder();
  DIR* listing = folder.empty() ? nullptr : opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    if (OfThisProcess(entry->d_name)) unlinkat(dirfd(listing), entry->d_name, 0);
  }
  closedir(listing);
}

}  // namespace

bool CControlMap::IsOn() { return !PrivateFolder().empty(); }

CControlMap::CControlMap(HWND window) : m_window(window), m_folder(PrivateFolder()) {
  if (!m_folder.empty()) orva::win::AddWithdrawal(&RemoveThisProcessMaps);
}

CControlMap::~CControlMap() {
  if (m_armed) ::KillTimer(m_window, kMapTimer);
  Remove();
}

void CControlMap::Changed() {
  if (m_armed) return;
  m_armed = ::SetTimer(m_window, kMapTimer, kRestMs, nullptr) != 0;
}

bool CControlMap::OnTimer(UINT_PTR timer, CControlUI* root) {
  if (timer != kMapTimer) return false;
  ::KillTimer(m_window, kMapTimer);
  m_armed = false;
  if (IsWindowVisible(m_window)) {
    Write(DescribeControlMap(m_window, root));
  } else {
    Remove();
  }
  return true;
}

void CControlMap::Hidden() {
  if (m_armed) ::KillTimer(m_window, kMapTimer);
  m_armed = false;
  Remove();
}

void CControlMap::WriteParts(const std::vector<SMappedPart>& parts) {
  Json::Value controls(Json::arrayValue);
  for (const SMappedPart& part : parts) {
    if (part.name.empty() || part.rect.right <= part.rect.left || part.rect.bottom <= part.rect.top) continue;
    controls.append(Entry(part.name, part.partClass, part.text, part.rect));
  }
  Write(MapText(m_window, std::move(controls)));
}

void CControlMap::Write(std::string text) {
  if (m_folder.empty() || text == m_written) return;
  const std::string path = m_folder + "/" + HandleName(m_window) + ".json";
  const std::string temporary = m_folder + "/." + HandleName(m_window) + ".tmp";
  if (!WritePrivately(temporary, text) || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return;
  }
  m_written = std::move(text);
}

void CControlMap::Remove() {
  if (m_written.empty()) return;
  unlink((m_folder + "/" + HandleName(m_window) + ".json").c_str());
  m_written.clear();
}

std::string DescribeControlMap(HWND window, CControlUI* root) {
  RECT client{};
  GetClientRect(window, &client);
  Json::Value controls(Json::arrayValue);
  if (root != nullptr) ListShown(root, client, controls);
  return MapText(window, std::move(controls));
}

}  // namespace DuiLib
