// Shared steps of the window calls: finding a window this process may change,
// recognising a live window of another process, and keeping a top-level
// window's entry in the window directory in step with it.
#pragma once

#include <optional>

#include "platform/win/window_directory.h"
#include "platform/win/window_table.h"

namespace orva::win {

// The record of a window of this process; otherwise nothing, with
// ERROR_ACCESS_DENIED for a live window of another process and
// ERROR_INVALID_WINDOW_HANDLE for anything else.
std::optional<SWindowRecord> ChangeableWindow(HWND window);

// The directory entry of a live top-level window of another process.
std::optional<SDirectoryEntry> ForeignWindow(HWND window);

// Publishes a top-level window of this process (and makes sure other
// processes can reach it), or withdraws it once it is a child or gone.
void UpdateListing(HWND window);

}  // namespace orva::win
