/*
 * Keeps the window hierarchy in two matching forms: a record names its parent, and the parent's
 * record, or the top-level or message-only list, holds the child in front-to-back order. Add,
 * Remove and Reparent change both forms under one hold of the lock, and SiblingListLocked picks
 * the list for them and for Restack. Readers receive copies, so what they hold can be out of date
 * as soon as the lock is released. Messages reach a window through CallIfPresent, which takes only
 * the procedure pointer from the record.
 */
#include "platform/win/window_table.h"

#include <algorithm>
#include <unistd.h>

#include "platform/win/messages.h"

namespace orva::win {

bool IsLocalHandle(HWND window) { return ProcessOfHandle(window) == static_cast<DWORD>(::getpid()); }

// Process 0x1234 with serial 0x10 gives the handle 0x0000123400000010, and the shift brings 0x1234
// back. The table is not consulted, so this also answers for windows already removed.
DWORD ProcessOfHandle(HWND window) { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(window) >> 32); }

CWindowTable& CWindowTable::Instance() {
  static auto* table = new CWindowTable;  // outlives the threads that remove their windows at exit
  return *table;
}

HWND CWindowTable::Add(SWindowRecord record) {
  std::lock_guard guard(m_lock);
  uintptr_t value = (static_cast<uintptr_t>(::getpid()) << 32) | m_nextSerial++;
  record.handle = reinterpret_cast<HWND>(value);
  // Read before the record is moved into the map; the sibling list is looked up only afterwards.
  HWND parent = record.parent;
  m_windows.emplace(record.handle, std::move(record));
  std::vector<HWND>& siblings = SiblingListLocked(parent);
  siblings.insert(siblings.begin(), reinterpret_cast<HWND>(value));
  return reinterpret_cast<HWND>(value);
}

// Children are not removed with their parent: they become top-level windows behind the existing
// ones, keeping their order. An unknown handle is ignored, so removing twice does no harm. No
// message is sent from here.
void CWindowTable::Remove(HWND window) {
  std::lock_guard guard(m_lock);
  auto found = m_windows.find(window);
  if (found == m_windows.end()) {
    return;
  }
  // Needs the record still in the map, as its parent field tells which list holds the window.
  UnlinkLocked(found->second);
  for (HWND child : found->second.children) {
    if (auto orphan = m_windows.find(child); orphan != m_windows.end()) {
      orphan->second.parent = nullptr;
      m_topLevel.push_back(child);
    }
  }
  if (m_foreground == window) {
    m_foreground = nullptr;
  }
  if (m_focus == window) {
    m_focus = nullptr;
  }
  // Comes last because `found` and the child list walked above live in this entry.
  m_windows.erase(found);
}

std::optional<SWindowRecord> CWindowTable::Find(HWND window) const {
  std::lock_guard guard(m_lock);
  auto found = m_windows.find(window);
  if (found == m_windows.end()) {
    return std::nullopt;
  }
  return found->second;
}

// The queue travels as a weak pointer, so holding a route does not keep the queue of an ended
// thread alive.
std::optional<SWindowRoute> CWindowTable::Route(HWND window) const {
  std::lock_guard guard(m_lock);
  auto found = m_windows.find(window);
  if (found == m_windows.end()) {
    return std::nullopt;
  }
  return SWindowRoute{window, found->second.threadId, found->second.queue};
}

bool CWindowTable::Contains(HWND window) const {
  std::lock_guard guard(m_lock);
  return m_windows.contains(window);
}

// The mutex is not recursive, so `change` must not call back into the table or send messages. A
// new parent goes through Reparent instead, since writing the field here would leave the sibling
// lists behind.
bool CWindowTable::Update(HWND window, const std::function<void(SWindowRecord&)>& change) {
  std::lock_guard guard(m_lock);
  auto found = m_windows.find(window);
  if (found == m_windows.end()) {
    return false;
  }
  change(found->second);
  return true;
}

// The list is a copy, so callers may walk it while windows are restacked or removed; a handle in
// it may be gone by the time it is used.
std::vector<HWND> CWindowTable::ChildrenOf(HWND parent) const {
  std::lock_guard guard(m_lock);
  if (parent == nullptr) {
    return m_topLevel;
  }
  if (parent == HWND_MESSAGE) {
    return m_messageOnly;
  }
  auto found = m_windows.find(parent);
  return found == m_windows.end() ? std::vector<HWND>{} : found->second.children;
}

// With siblings T1, T2, A, B, where the T windows are top-most, HWND_TOP for B first takes B out,
// finds the band's end at A and yields T1, T2, B, A. The band follows the WS_EX_TOPMOST bit
// already in the record: HWND_TOPMOST and HWND_NOTOPMOST do not set or clear it here, so the style
// has to be updated before this call.
void CWindowTable::Restack(HWND window, HWND after) {
  std::lock_guard guard(m_lock);
  auto found = m_windows.find(window);
  if (found == m_windows.end()) {
    return;
  }
  std::vector<HWND>& siblings = SiblingListLocked(found->second.parent);
  // Taken out before any position is computed, because erasing would invalidate the iterators. It
  // also means a window named as its own neighbour is not found and goes to the front of its band.
  std::erase(siblings, window);
  auto isTopmost = [&](HWND sibling) {
    auto record = m_windows.find(sibling);
    return record != m_windows.end() && (record->second.exStyle & WS_EX_TOPMOST);
  };
  // Top-most windows stay in front of all others: a window goes to the front
  // or back of its own band unless an explicit neighbour is named.
  bool topmost = isTopmost(window);
  // The first sibling that is not top-most: both the back of the top-most band and the front of
  // the ordinary one.
  auto bandEnd = std::find_if(siblings.begin(), siblings.end(), [&](HWND s) { return !isTopmost(s); });
  std::vector<HWND>::iterator place;
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    place = topmost ? siblings.begin() : bandEnd;
  } else if (after == HWND_BOTTOM) {
    place = topmost ? bandEnd : siblings.end();
  } else {
    auto neighbour = std::find(siblings.begin(), siblings.end(), after);
    // A neighbour that is not among these siblings counts as HWND_TOP.
    place = neighbour == siblings.end() ? (topmost ? siblings.begin() : bandEnd) : neighbour + 1;
  }
  siblings.insert(place, window);
}

// `newParent` must not be the window itself or sit below it: the upward walks in TopLevelOf and
// IsSelfOrDescendant rely on parent chains that end. IsSelfOrDescendant can test this beforehand.
void CWindowTable::Reparent(HWND window, HWND newParent) {
  std::lock_guard guard(m_lock);
  auto found = m_windows.find(window);
  if (found == m_windows.end()) {
    return;
  }
  // Unlinking uses the old parent, so it has to precede the assignment.
  UnlinkLocked(found->second);
  found->second.parent = newParent;
  std::vector<HWND>& siblings = SiblingListLocked(newParent);
  siblings.insert(siblings.begin(), window);
}

// The comparison comes before the look-up, so a handle equals itself even without a record. Null
// and HWND_MESSAGE end the climb with false.
bool CWindowTable::IsSelfOrDescendant(HWND window, HWND ancestor) const {
  std::lock_guard guard(m_lock);
  for (HWND current = window; current && current != HWND_MESSAGE;) {
    if (current == ancestor) {
      return true;
    }
    auto found = m_windows.find(current);
    if (found == m_windows.end()) {
      return false;
    }
    current = found->second.parent;
  }
  return false;
}

// A child of HWND_MESSAGE counts as its own top, and a handle without a record is returned
// unchanged.
HWND CWindowTable::TopLevelOf(HWND window) const {
  std::lock_guard guard(m_lock);
  for (;;) {
    auto found = m_windows.find(window);
    if (found == m_windows.end() || found->second.parent == nullptr || found->second.parent == HWND_MESSAGE) {
      return window;
    }
    window = found->second.parent;
  }
}

std::vector<HWND> CWindowTable::WindowsOfThread(DWORD threadId) const {
  std::lock_guard guard(m_lock);
  std::vector<HWND> windows;
  for (const auto& [handle, record] : m_windows) {
    if (record.threadId == threadId) {
      windows.push_back(handle);
    }
  }
  return windows;
}

// The order is that of the hash map, not the stacking order. A null owner selects every window
// that has none.
std::vector<HWND> CWindowTable::OwnedBy(HWND owner) const {
  std::lock_guard guard(m_lock);
  std::vector<HWND> owned;
  for (const auto& [handle, record] : m_windows) {
    if (record.owner == owner) {
      owned.push_back(handle);
    }
  }
  return owned;
}

LRESULT CWindowTable::CallProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
  return CallIfPresent(window, message, wParam, lParam).value_or(0);
}

// An existing window with a null procedure answers 0; the empty result is kept for a missing
// window.
std::optional<LRESULT> CWindowTable::CallIfPresent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
  WNDPROC procedure = nullptr;
  {
    std::lock_guard guard(m_lock);
    auto found = m_windows.find(window);
    if (found == m_windows.end()) {
      return std::nullopt;
    }
    // Copied out so that the lock ends with this block: the procedure may then call any table
    // method itself.
    procedure = found->second.procedure;
  }
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

HWND CWindowTable::Foreground() const {
  std::lock_guard guard(m_lock);
  return m_foreground;
}

void CWindowTable::SetForeground(HWND window) {
  std::lock_guard guard(m_lock);
  m_foreground = window;
}

HWND CWindowTable::Focus() const {
  std::lock_guard guard(m_lock);
  return m_focus;
}

void CWindowTable::SetFocus(HWND window) {
  std::lock_guard guard(m_lock);
  m_focus = window;
}

// The caller must hold the lock for as long as it uses the returned reference.
std::vector<HWND>& CWindowTable::SiblingListLocked(HWND parent) {
  if (parent == nullptr) {
    return m_topLevel;
  }
  if (parent == HWND_MESSAGE) {
    return m_messageOnly;
  }
  auto found = m_windows.find(parent);
  // A parent that vanished leaves its children at the top level.
  return found == m_windows.end() ? m_topLevel : found->second.children;
}

void CWindowTable::UnlinkLocked(const SWindowRecord& record) {
  std::erase(SiblingListLocked(record.parent), record.handle);
}

}  // namespace orva::win
