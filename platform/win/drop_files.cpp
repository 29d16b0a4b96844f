/*
 * Turns a drop into a table entry and a posted message that carries its handle. DropFilesOnWindow
 * finds the accepting window, converts the point, adds the drop to CDropTable and posts; the
 * receiver queries the entry by handle and must end it with DragFinish, which removes it.
 * RefreshDropTarget serves the time before a drop, telling the display whether a window tree has a
 * taker. Both paths judge a window by the WS_EX_ACCEPTFILES bit in its window table record.
 */
#include "platform/win/drop_files.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>

#include "platform/win/display.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/utf8.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/window_table.h"

namespace {

using orva::win::CWindowTable;
using orva::win::SWindowRecord;

constexpr UINT kCountQuery = 0xFFFFFFFF;

struct SDrop {
  std::vector<std::wstring> paths;
  POINT point;
  // Settled when the drop is made, so a later resize of the window does not change what
  // DragQueryPoint answers.
  bool inClient = true;
};

// Drops waiting for their DragFinish. Handles are serial numbers, never reused.
class CDropTable {
 public:
  static CDropTable& Instance() {
    static CDropTable table;
    return table;
  }
  HDROP Add(SDrop drop) {
    std::lock_guard guard(m_lock);
    // The serial is raised before use, so the first handle is 1 and null never names a drop. The
    // value is a key and must not be dereferenced.
    HDROP handle = reinterpret_cast<HDROP>(static_cast<uintptr_t>(++m_serial));
    m_drops.emplace(handle, std::move(drop));
    return handle;
  }
  // Hands out a copy, so a reader keeps its paths even when another thread finishes the drop
  // meanwhile.
  std::optional<SDrop> Find(HDROP handle) const {
    std::lock_guard guard(m_lock);
    auto found = m_drops.find(handle);
    if (found == m_drops.end()) return std::nullopt;
    return found->second;
  }
  void Remove(HDROP handle) {
    std::lock_guard guard(m_lock);
    m_drops.erase(handle);
  }

 private:
  mutable std::mutex m_lock;
  uintptr_t m_serial = 0;
  std::unordered_map<HDROP, SDrop> m_drops;
};

bool AcceptsFiles(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  return record && (record->exStyle & WS_EX_ACCEPTFILES);
}

// Searches depth first and stops at the first taker. The parent itself is not tested;
// TreeAcceptsFiles adds that.
bool AnyAcceptsFiles(HWND parent) {
  for (HWND child : CWindowTable::Instance().ChildrenOf(parent)) {
    if (AcceptsFiles(child) || AnyAcceptsFiles(child)) return true;
  }
  return false;
}

// The drop point in the target's client coordinates, from the point in the
// coordinates of the window it was dropped on.
POINT PointInTarget(HWND dropped, HWND target, POINT point) {
  // The way leads through screen coordinates. With client origins at (110,220) for the dropped
  // window and (100,200) for the target, (5,5) becomes (115,225) and then (15,25).
  if (dropped == target) return point;
  ClientToScreen(dropped, &point);
  ScreenToClient(target, &point);
  return point;
}

bool InClientArea(HWND window, POINT point) {
  RECT client{};
  GetClientRect(window, &client);
  // The right and bottom edges are outside: in a client area 800 wide, x = 799 is in and x = 800
  // is out.
  return point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
}

}  // namespace

void DragAcceptFiles(HWND window, BOOL accept) {
  const LONG_PTR style = GetWindowLongPtr(window, GWL_EXSTYLE);
  SetWindowLongPtr(window, GWL_EXSTYLE,
                   accept ? (style | WS_EX_ACCEPTFILES) : (style & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES)));
}

UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* buffer, UINT capacity) {
  std::optional<SDrop> found = CDropTable::Instance().Find(drop);
  if (!found) return 0;
  // Must come before the range check, which would refuse this index.
  if (index == kCountQuery) return static_cast<UINT>(found->paths.size());
  if (index >= found->paths.size()) return 0;
  const std::wstring& path = found->paths[index];
  if (!buffer) return static_cast<UINT>(path.size());
  // Without room for a terminator nothing can be written, and capacity - 1 below would wrap round
  // to a huge count.
  if (capacity == 0) return 0;
  // A 12-character path with capacity 5 gives 4 characters and a terminator, and returns 4. The
  // result alone does not show the cut; the length query with a null buffer does.
  const size_t copied = std::min<size_t>(path.size(), capacity - 1);
  std::memcpy(buffer, path.data(), copied * sizeof(wchar_t));
  buffer[copied] = L'\0';
  return static_cast<UINT>(copied);
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
  std::optional<SDrop> found = CDropTable::Instance().Find(drop);
  if (!found || !point) return FALSE;
  *point = found->point;
  // The point has been stored even when the answer is FALSE for a drop outside the client area.
  return found->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop) { CDropTable::Instance().Remove(drop); }

namespace orva::win {

HWND DropTargetOf(HWND window) {
  for (HWND at = window; at; at = GetParent(at)) {
    if (AcceptsFiles(at)) return at;
    std::optional<SWindowRecord> record = CWindowTable::Instance().Find(at);
    // The climb ends at the top-level window, whatever GetParent would name above it.
    if (!record || record->IsTopLevel()) break;
  }
  return nullptr;
}

bool TreeAcceptsFiles(HWND topLevel) { return AcceptsFiles(topLevel) || AnyAcceptsFiles(topLevel); }

void RefreshDropTarget(HWND window) {
  HWND top = CWindowTable::Instance().TopLevelOf(window);
  if (!top) return;
  CurrentDisplay().AcceptFiles(top, TreeAcceptsFiles(top));
}

HWND DropFilesOnWindow(HWND window, const std::vector<std::wstring>& paths, POINT clientPoint) {
  HWND target = DropTargetOf(window);
  if (!target) return nullptr;
  const POINT point = PointInTarget(window, target, clientPoint);
  // The entry has to exist before the message is posted, as the receiver may run on another thread
  // and query the handle at once.
  HDROP drop = CDropTable::Instance().Add(SDrop{paths, point, InClientArea(target, point)});
  if (!PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
    // No receiver will finish this handle, so its entry is removed here.
    DragFinish(drop);
    return nullptr;
  }
  return target;
}

SDroppedPaths ReadDroppedPaths(HDROP drop) {
  SDroppedPaths paths;
  const UINT count = DragQueryFileW(drop, kCountQuery, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
    if (path.empty()) continue;
    // The string was sized by the length query. Its buffer has one more place for the terminator,
    // so capacity size + 1 lets the whole path through.
    DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
    const std::filesystem::path native(ToUtf8(path));
    std::error_code error;
    // Follows symbolic links, so a link to a folder counts as a folder. With the error code, a
    // missing path gives a status that fails both tests below instead of throwing.
    const std::filesystem::file_status status = std::filesystem::status(native, error);
    if (std::filesystem::is_regular_file(status)) {
      paths.files.push_back(native);
    } else if (std::filesystem::is_directory(status)) {
      paths.folders.push_back(native);
    }
  }
  return paths;
}

}  // namespace orva::win
