/*
 * Implements the window calls over the process-wide window table, falling back to the directory of
 * other processes' windows in several of the lookups. Creation fills a record, adds it to the
 * table and then runs the window procedure through its first messages; destruction runs the last
 * messages down the tree and removes each record at the end. Find hands back a copy of a record,
 * so a change must go through Update, and a copy taken earlier still shows the old state. Window
 * procedures may destroy the window they serve, so creation asks the table again before it carries
 * on. Some calls pass office window handles to separate functions before they consult the table.
 */
#include "platform/win/window.h"

#include <algorithm>
#include <utility>

#include "platform/win/display.h"
#include "platform/win/drop_files.h"
#include "platform/win/last_error.h"
#include "platform/win/message_queue.h"
#include "platform/win/office_windows.h"
#include "platform/win/pointer_input.h"
#include "platform/win/thread_identity.h"
#include "platform/win/tooltip.h"
#include "platform/win/window_access.h"
#include "platform/win/window_placement.h"

using orva::win::CWindowClassRegistry;
using orva::win::CWindowDirectory;
using orva::win::CWindowTable;
using orva::win::SDirectoryEntry;
using orva::win::SWindowRecord;

namespace {

// Holds copies of the handle and of both strings a search compares, so a listing stays usable
// while windows come and go.
struct SListedWindow {
  HWND handle = nullptr;
  std::wstring className;
  std::wstring title;
};

// Top-level windows as FindWindow and EnumWindows see them: this process's in
// z-order, then those of the user's other processes.
std::vector<SListedWindow> ListWindowsUnder(HWND parent) {
  CWindowTable& table = CWindowTable::Instance();
  std::vector<SListedWindow> listed;
  for (HWND window : table.ChildrenOf(parent)) {
    // A handle whose record can no longer be found is left out of the list.
    if (std::optional<SWindowRecord> record = table.Find(window)) {
      listed.push_back({window, record->windowClass->name, record->text});
    }
  }
  // Only a null parent brings in other processes; a search under HWND_MESSAGE or a real window
  // stays within this one.
  if (parent == nullptr) {
    std::vector<SDirectoryEntry> others = CWindowDirectory::OtherProcesses();
    // FindWindowEx builds a fresh list on every call and resumes after a given handle, so the
    // order must not vary between calls. Sorting by handle gives the directory entries a fixed
    // one.
    std::sort(others.begin(), others.end(),
              [](const SDirectoryEntry& a, const SDirectoryEntry& b) { return a.handle < b.handle; });
    for (SDirectoryEntry& entry : others) {
      listed.push_back({entry.handle, std::move(entry.className), std::move(entry.title)});
    }
  }
  return listed;
}

// Tears down a window and its children. For a parent P with one child C the order is: WM_DESTROY
// to P, WM_DESTROY and WM_NCDESTROY to C, removal of C, then WM_NCDESTROY to P and its removal.
void DestroyTree(HWND window) {
  CWindowTable& table = CWindowTable::Instance();
  // Set before any message goes out: a handler that calls DestroyWindow again then gets TRUE at
  // once instead of recursing, and UpdateListing will not publish the window again.
  table.Update(window, [](SWindowRecord& record) { record.destroying = true; });
  CWindowDirectory::Withdraw(window);
  table.CallProcedure(window, WM_DESTROY, 0, 0);
  // Read after WM_DESTROY, so children which the handler has already destroyed are not visited.
  for (HWND child : table.ChildrenOf(window)) {
    DestroyTree(child);
  }
  // Looked up again because the messages above may have changed the table. The queue is held
  // weakly, and lock gives null if it has already gone.
  if (std::optional<SWindowRecord> record = table.Find(window)) {
    if (auto queue = record->queue.lock()) {
      queue->ForgetWindow(window);
    }
  }
  table.CallProcedure(window, WM_NCDESTROY, 0, 0);
  orva::win::CurrentDisplay().Detach(window);
  orva::win::ForgetPointerWindow(window);
  // Removal comes last, so the procedure can still read the window's state while it handles
  // WM_NCDESTROY.
  table.Remove(window);
}

// The capacity includes the terminator, while the returned count does not. "Hello" with capacity 4
// gives min(5, 3) = 3: the buffer holds "Hel" and a terminator, and the result is 3. With capacity
// 1 only the terminator is written and the result is 0.
int CopyText(const std::wstring& text, wchar_t* buffer, int capacity) {
  if (!buffer || capacity <= 0) {
    return 0;
  }
  int count = std::min(static_cast<int>(text.size()), capacity - 1);
  std::copy_n(text.begin(), count, buffer);
  buffer[count] = L'\0';
  return count;
}

bool ValidOwner(HWND owner) { return owner == nullptr || CWindowTable::Instance().Contains(owner); }

}  // namespace

// The class and the parent are checked before the record enters the table, so those failures leave
// nothing to undo. From table.Add onwards a refusal must go through destruction: WM_NCCREATE
// refuses by answering 0, WM_CREATE by answering -1.
HWND CreateWindowEx(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x,
                    int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
  auto windowClass = className ? CWindowClassRegistry::Instance().Find(className) : nullptr;
  // Built-in classes are registered on first use: a failed lookup tries that and then searches
  // once more.
  if (!windowClass && orva::win::RegisterBuiltInClass(className)) {
    windowClass = CWindowClassRegistry::Instance().Find(className);
  }
  if (!windowClass) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return nullptr;
  }
  CWindowTable& table = CWindowTable::Instance();
  SWindowRecord record;
  record.windowClass = windowClass;
  record.procedure = windowClass->procedure;
  record.style = style & ~WS_VISIBLE;  // shown once created, as Win32 does
  record.exStyle = exStyle;
  record.instance = instance;
  record.text = windowName ? windowName : L"";
  // The first value of each pair decides. CW_USEDEFAULT in x also sets y to 0, whatever the caller
  // passed there, and width does the same to height.
  if (x == CW_USEDEFAULT) {
    x = y = 0;
  }
  if (width == CW_USEDEFAULT) {
    width = height = 0;
  }
  // For x 10, y 20, width 300 and height 200 the window is {10, 20, 310, 220} and the client area
  // {0, 0, 300, 200}. The client area is provisional: RecalcClientArea works it out once
  // WM_NCCREATE has been accepted.
  record.rect = RECT{x, y, x + width, y + height};
  record.client = RECT{0, 0, width, height};
  if (parent == HWND_MESSAGE) {
    record.parent = HWND_MESSAGE;
  } else if (IsChildStyle(style)) {
    if (!parent || !table.Contains(parent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    record.parent = parent;
    // For a child window the menu argument carries its numeric id, which GWLP_ID reads back.
    record.id = reinterpret_cast<LONG_PTR>(menu);
  } else if (IsOfficeWindowHandle(parent) && orva::win::OfficeWindowExists(parent)) {
    // An owned window stays above its owner. The office's windows belong to another program, which the
    // table cannot order ours against: the window stands above every ordinary window instead, over the
    // office's full-screen show too, and the display tells the window manager whose it is.
    record.exStyle |= WS_EX_TOPMOST;
    record.officeOwner = parent;
  } else if (parent) {
    if (!ValidOwner(parent)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // A child window passed as parent does not become the owner itself; its top-level window does.
    record.owner = table.TopLevelOf(parent);
  }
  // Ties the window to the creating thread. DestroyWindow compares this id and turns other threads
  // away.
  record.threadId = GetCurrentThreadId();
  record.queue = orva::win::CThreadQueue::Current();
  // The record is moved into the table here, so everything below must work through the handle.
  HWND window = table.Add(std::move(record));
  table.Restack(window, HWND_TOP);

  // Carries the caller's arguments and not the adjusted record: style still has WS_VISIBLE, and
  // dwExStyle lacks a WS_EX_TOPMOST added above. The structure is local, so a procedure must copy
  // whatever it needs after the message.
  CREATESTRUCT create;
  create.lpCreateParams = param;
  create.hInstance = instance;
  create.hMenu = menu;
  create.hwndParent = parent;
  create.cy = height;
  create.cx = width;
  create.y = y;
  create.x = x;
  create.style = static_cast<LONG>(style);
  create.lpszName = windowName;
  create.lpszClass = className;
  create.dwExStyle = exStyle;
  LPARAM createParam = reinterpret_cast<LPARAM>(&create);
  if (!table.CallProcedure(window, WM_NCCREATE, 0, createParam)) {
    DestroyTree(window);
    // Set after the destruction, whose messages could otherwise overwrite the error.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  orva::win::RecalcClientArea(window);
  orva::win::CurrentDisplay().Attach(window);
  if (exStyle & WS_EX_ACCEPTFILES) orva::win::RefreshDropTarget(window);
  if (table.CallProcedure(window, WM_CREATE, 0, createParam) == -1) {
    DestroyWindow(window);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!table.Contains(window)) {
    return nullptr;  // destroyed by its own creation messages
  }
  orva::win::UpdateListing(window);
  // As on Windows, a new window hears its first size and place before it is shown.
  if (std::optional<SWindowRecord> made = table.Find(window)) {
    SendMessage(window, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(made->client.right - made->client.left),
                           static_cast<WORD>(made->client.bottom - made->client.top)));
    // Uses the copy taken before WM_SIZE, so a move made by that handler does not show here. Each
    // coordinate is cut to 16 bits: -8 travels as 0xFFF8, and the receiver has to read it as
    // signed.
    SendMessage(window, WM_MOVE, 0,
                MAKELPARAM(static_cast<WORD>(made->rect.left + made->client.left),
                           static_cast<WORD>(made->rect.top + made->client.top)));
  }
  // The handlers of WM_SIZE and WM_MOVE may have destroyed the window as well.
  if (!table.Contains(window)) {
    return nullptr;
  }
  // Tests the caller's style, because the record was stored without the visible bit.
  if (style & WS_VISIBLE) {
    ShowWindow(window, SW_SHOW);
  }
  return window;
}

BOOL DestroyWindow(HWND window) {
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) {
    return FALSE;
  }
  if (record->threadId != GetCurrentThreadId()) {
    SetLastError(ERROR_ACCESS_DENIED);  // only the owning thread runs its windows' last messages
    return FALSE;
  }
  if (record->destroying) {
    return TRUE;
  }
  CWindowTable& table = CWindowTable::Instance();
  // Owned windows go before their owner. One that belongs to another thread cannot be destroyed
  // from here, so it only loses its owner and lives on.
  for (HWND owned : table.OwnedBy(window)) {
    std::optional<SWindowRecord> ownedRecord = table.Find(owned);
    if (ownedRecord && ownedRecord->threadId == record->threadId) {
      DestroyWindow(owned);
    } else {
      table.Update(owned, [](SWindowRecord& r) { r.owner = nullptr; });
    }
  }
  // The visible bit is cleared first, so handlers of the last messages find the window already
  // hidden.
  table.Update(window, [](SWindowRecord& r) { r.style &= ~WS_VISIBLE; });
  DestroyTree(window);
  return TRUE;
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}

// Null answers FALSE without touching the last error; an unknown handle sets it.
BOOL IsWindow(HWND window) {
  if (window == nullptr) {
    return FALSE;
  }
  if (IsOfficeWindowHandle(window)) {
    return orva::win::OfficeWindowExists(window);
  }
  if (CWindowTable::Instance().Contains(window) || orva::win::ForeignWindow(window)) {
    return TRUE;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return FALSE;
}

HWND FindWindowEx(HWND parent, HWND childAfter, const wchar_t* className, const wchar_t* windowName) {
  if (parent && parent != HWND_MESSAGE && !CWindowTable::Instance().Contains(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  std::vector<SListedWindow> candidates = ListWindowsUnder(parent);
  auto start = candidates.begin();
  // The search begins just after this window: with A, B, C listed and childAfter A, B is the first
  // candidate. A handle that is not in the list ends the search with null.
  if (childAfter) {
    start = std::find_if(candidates.begin(), candidates.end(),
                         [&](const SListedWindow& listed) { return listed.handle == childAfter; });
    if (start == candidates.end()) {
      return nullptr;
    }
    ++start;
  }
  // A null class or title matches everything, so passing null for both returns the first
  // candidate.
  auto found = std::find_if(start, candidates.end(), [&](const SListedWindow& listed) {
    return (!className || orva::win::EqualsIgnoringCase(listed.className, className)) &&
           (!windowName || orva::win::EqualsIgnoringCase(listed.title, windowName));
  });
  return found == candidates.end() ? nullptr : found->handle;
}

HWND FindWindow(const wchar_t* className, const wchar_t* windowName) {
  return FindWindowEx(nullptr, nullptr, className, windowName);
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
  if (!callback) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Walks a snapshot: windows created by the callback are not visited, and one destroyed during
  // the walk may still be reported.
  for (const SListedWindow& listed : ListWindowsUnder(nullptr)) {
    if (!callback(listed.handle, lParam)) {
      break;
    }
  }
  return TRUE;
}

DWORD GetWindowThreadProcessId(HWND window, DWORD* processId) {
  if (std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window)) {
    if (processId) {
      *processId = GetCurrentProcessId();
    }
    return record->threadId;
  }
  if (std::optional<SDirectoryEntry> entry = orva::win::ForeignWindow(window)) {
    if (processId) {
      *processId = entry->processId;
    }
    return entry->threadId;
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return 0;
}

HWND GetParent(HWND window) {
  if (IsOfficeWindowHandle(window)) return orva::win::OfficeParent(window);
  if (std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window)) {
    if (IsChildStyle(record->style)) {
      return record->parent == HWND_MESSAGE ? nullptr : record->parent;
    }
    // Only a popup reports its owner here. An overlapped window answers null even if it has one,
    // which GetWindow with GW_OWNER would show.
    return (record->style & WS_POPUP) ? record->owner : nullptr;
  }
  if (!orva::win::ForeignWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  }
  return nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
  if (IsOfficeWindowHandle(child)) return orva::win::OfficeSetParent(child, newParent);
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(child);
  if (!record) {
    return nullptr;
  }
  CWindowTable& table = CWindowTable::Instance();
  // Refuses the child itself or anything beneath it as the new parent, which would close the tree
  // into a loop.
  if (newParent && newParent != HWND_MESSAGE &&
      (!table.Contains(newParent) || table.IsSelfOrDescendant(newParent, child))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  table.Reparent(child, newParent);
  // Must follow Reparent, since it decides from the stored record whether the window is listed or
  // withdrawn.
  orva::win::UpdateListing(child);
  orva::win::CurrentDisplay().Reparent(child);
  // The record was copied before Reparent, so it still names the old parent.
  HWND previous = record->parent == HWND_MESSAGE ? nullptr : record->parent;
  if (previous == nullptr) {
    SetLastError(ERROR_SUCCESS);  // the desktop was the parent: a null answer is no failure here
  }
  return previous;
}

HWND GetWindow(HWND window, UINT relation) {
  CWindowTable& table = CWindowTable::Instance();
  std::optional<SWindowRecord> record = table.Find(window);
  if (!record) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (relation == GW_OWNER) {
    return record->owner;
  }
  if (relation == GW_CHILD) {
    return record->children.empty() ? nullptr : record->children.front();
  }
  // For a top-level window the parent is null, so its siblings are this process's top-level
  // windows; those of other processes are not reached from here.
  std::vector<HWND> siblings = table.ChildrenOf(record->parent);
  auto self = std::find(siblings.begin(), siblings.end(), window);
  if (self == siblings.end()) {
    return nullptr;
  }
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return self + 1 < siblings.end() ? *(self + 1) : nullptr;
    case GW_HWNDPREV:
      return self > siblings.begin() ? *(self - 1) : nullptr;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
}

BOOL IsChild(HWND parent, HWND window) {
  CWindowTable& table = CWindowTable::Instance();
  std::optional<SWindowRecord> record = table.Find(window);
  // Ownership does not count: a popup is nobody's child. The equality test is needed because
  // IsSelfOrDescendant also accepts the window itself.
  if (!record || !IsChildStyle(record->style) || window == parent) {
    return FALSE;
  }
  return table.IsSelfOrDescendant(window, parent) ? TRUE : FALSE;
}

// A stored 0 looks the same as a failure, and success does not reset the last error, so a caller
// who must tell them apart clears it beforehand.
LONG_PTR GetWindowLongPtr(HWND window, int index) {
  if (IsOfficeWindowHandle(window) && index == GWL_STYLE) return orva::win::OfficeWindowStyle(window);
  std::optional<SWindowRecord> record = orva::win::ChangeableWindow(window);
  if (!record) {
    return 0;
  }
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG_PTR>(record->style);
    case GWL_EXSTYLE:
      return static_cast<LONG_PTR>(record->exStyle);
    case GWLP_USERDATA:
      return record->userData;
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWLP_ID:
      return record->id;
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(record->instance);
    case GWLP_HWNDPARENT:
      return reinterpret_cast<LONG_PTR>(IsChildStyle(record->style) ? record->parent : record->owner);
    default:
      SetLastError(ERROR_INVALID_INDEX);
      return 0;
  }
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  if (IsOfficeWindowHandle(window) && index == GWL_STYLE) return orva::win::OfficeSetWindowStyle(window, value);
  if (!orva::win::ChangeableWindow(window)) {
    return 0;
  }
  LONG_PTR previous = 0;
  bool known = true;
  // Only the exchange happens inside Update. The refreshes wait until afterwards, because
  // UpdateListing reads the new style back from the table.
  CWindowTable::Instance().Update(window, [&](SWindowRecord& record) {
    switch (index) {
      case GWL_STYLE:
        previous = static_cast<LONG_PTR>(std::exchange(record.style, static_cast<DWORD>(value)));
        break;
      case GWL_EXSTYLE:
        previous = static_cast<LONG_PTR>(std::exchange(record.exStyle, static_cast<DWORD>(value)));
        break;
      case GWLP_USERDATA:
        previous = std::exchange(record.userData, value);
        break;
      case GWLP_WNDPROC:
        previous = reinterpret_cast<LONG_PTR>(std::exchange(record.procedure, reinterpret_cast<WNDPROC>(value)));
        break;
      case GWLP_ID:
        previous = std::exchange(record.id, value);
        break;
      case GWLP_HWNDPARENT:
        previous = reinterpret_cast<LONG_PTR>(std::exchange(record.owner, reinterpret_cast<HWND>(value)));
        break;
      default:
        known = false;
    }
  });
  if (!known) {
    SetLastError(ERROR_INVALID_INDEX);
    return 0;
  }
  if (index == GWL_STYLE) {
    orva::win::UpdateListing(window);  // the visible bit is part of the listing
  }
  // XOR keeps the bits that differ, so the drop target is refreshed only when this bit was
  // switched on or off.
  if (index == GWL_EXSTYLE && ((previous ^ value) & WS_EX_ACCEPTFILES)) {
    orva::win::RefreshDropTarget(window);
  }
  SetLastError(ERROR_SUCCESS);  // a previous value of 0 is no failure
  return previous;
}

// Keeps the low 32 bits only. Pointer-sized values such as GWLP_WNDPROC need GetWindowLongPtr in a
// 64-bit process.
LONG GetWindowLong(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtr(window, index)); }

LONG SetWindowLong(HWND window, int index, LONG value) {
  // Styles are unsigned 32-bit words: widen without sign so WS_POPUP stays one bit.
  LONG_PTR wide = (index == GWL_STYLE || index == GWL_EXSTYLE) ? static_cast<LONG_PTR>(static_cast<DWORD>(value))
                                                              : static_cast<LONG_PTR>(value);
  // WS_POPUP, 0x80000000, is negative as a LONG; it arrives here as 0x80000000 and not as
  // 0xFFFFFFFF80000000.
  return static_cast<LONG>(SetWindowLongPtr(window, index, wide));
}

int GetWindowText(HWND window, wchar_t* buffer, int capacity) {
  if (std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window)) {
    return CopyText(record->text, buffer, capacity);
  }
  if (std::optional<SDirectoryEntry> entry = orva::win::ForeignWindow(window)) {
    return CopyText(entry->title, buffer, capacity);
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  // Leaves an empty string behind, so a caller that ignores the result does not read an unset
  // buffer.
  CopyText(L"", buffer, capacity);
  return 0;
}

// The terminator is not counted, so a buffer for GetWindowText needs one more character.
int GetWindowTextLength(HWND window) {
  if (std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window)) {
    return static_cast<int>(record->text.size());
  }
  if (std::optional<SDirectoryEntry> entry = orva::win::ForeignWindow(window)) {
    return static_cast<int>(entry->title.size());
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return 0;
}

BOOL SetWindowText(HWND window, const wchar_t* text) {
  // Stops windows of other processes before any message is sent.
  if (!orva::win::ChangeableWindow(window)) {
    return FALSE;
  }
  // Through WM_SETTEXT, so a window that keeps its own caption sees the change.
  return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")) ? TRUE : FALSE;
}

// Gives the name as it was registered, with its original case, and not the folded key.
int GetClassName(HWND window, wchar_t* buffer, int capacity) {
  if (std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window)) {
    return CopyText(record->windowClass->name, buffer, capacity);
  }
  if (std::optional<SDirectoryEntry> entry = orva::win::ForeignWindow(window)) {
    return CopyText(entry->className, buffer, capacity);
  }
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  CopyText(L"", buffer, capacity);
  return 0;
}
