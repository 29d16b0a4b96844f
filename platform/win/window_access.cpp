/*
 * Resolves handles against this process's table first and the shared directory second, and
 * rebuilds a top-level window's directory entry from its current record when a caller reports a
 * change.
 */
#include "platform/win/window_access.h"

#include "platform/win/last_error.h"
#include "platform/win/message_port.h"

namespace orva::win {

std::optional<SWindowRecord> ChangeableWindow(HWND window) {
  if (std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window)) {
    return record;
  }
  SetLastError(ForeignWindow(window) ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
  return std::nullopt;
}

std::optional<SDirectoryEntry> ForeignWindow(HWND window) {
  if (window == nullptr || IsLocalHandle(window) || ProcessOfHandle(window) == 0) {
    return std::nullopt;
  }
  return CWindowDirectory::Lookup(window);
}

void UpdateListing(HWND window) {
  std::optional<SWindowRecord> record = CWindowTable::Instance().Find(window);
  // The destroying test keeps a title change made during WM_DESTROY from publishing an entry that
  // was just withdrawn.
  if (!record || !record->IsTopLevel() || record->destroying) {
    CWindowDirectory::Withdraw(window);
    return;
  }
  // Comes before Publish, so a process that finds the entry can already reach this one.
  CMessagePort::EnsureListening();
  SDirectoryEntry entry;
  entry.handle = window;
  entry.processId = ProcessOfHandle(window);
  entry.processStart = CWindowDirectory::ProcessStart(entry.processId);
  entry.threadId = record->threadId;
  entry.visible = (record->style & WS_VISIBLE) != 0;
  entry.className = record->windowClass->name;
  entry.title = record->text;
  CWindowDirectory::Publish(std::move(entry));
}

}  // namespace orva::win
