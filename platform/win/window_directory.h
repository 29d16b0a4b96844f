// The list of top-level windows shared by the user's processes: one small file
// per window in the runtime folder's "windows" folder, named by the handle.
// A process publishes its top-level windows as they are made, renamed, shown
// or hidden, and withdraws them when destroyed. Entries of processes that are
// gone (or whose process id now belongs to a newer process) are ignored and
// cleared away by whoever comes across them. Files are written to a temporary
// name and renamed, so a reader never sees half an entry; whether the window
// shows is the file's mode (owner read and write: shown; read only: hidden).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

namespace orva::win {

struct SDirectoryEntry {
  HWND handle = nullptr;
  DWORD processId = 0;
  uint64_t processStart = 0;  // the process's start time, which tells a reused id apart
  DWORD threadId = 0;
  bool visible = false;
  std::wstring className;
  std::wstring title;
};

class CWindowDirectory {
 public:
  static void Publish(SDirectoryEntry entry);
  static void Withdraw(HWND window);
  // Every entry of this process, for an exit that destroys no windows.
  static void WithdrawProcess();
  // Windows of other live processes.
  static std::vector<SDirectoryEntry> OtherProcesses();
  static std::optional<SDirectoryEntry> Lookup(HWND window);

  // When the process with this id started, in clock ticks since boot; 0 when it is gone.
  static uint64_t ProcessStart(DWORD processId);

 private:
  // Only a publish makes the folder: a window withdrawn or looked up after its
  // runtime folder was removed (a test's windows destroyed after the test's
  // end, a thread's windows cleared as it exits) leaves nothing behind.
  // None when the user has no runtime folder of their own.
  static std::optional<std::filesystem::path> Folder();
  static std::optional<SDirectoryEntry> ReadLive(const std::filesystem::path& file);
};

}  // namespace orva::win
