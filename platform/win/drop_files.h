// Files dropped on a window, as the shell hands them over: a window that
// accepts files (extended style WS_EX_ACCEPTFILES, or DragAcceptFiles) gets
// WM_DROPFILES with a drop handle in wParam; it reads the paths with
// DragQueryFileW and gives the handle back with DragFinish.
//
// Drops come from the X display (another program drags files onto one of our
// windows, x11_drop_target.h) or from DropFilesOnWindow, which the program's
// own code and the tests use where no X display is. Both end in the same
// delivery: the window under the drop, or its nearest ancestor that accepts
// files, gets the message; a window tree without one refuses the drop.
//
// A drop handle holds the paths the source named, in its order, whole and
// unchecked; ReadDroppedPaths is how callers take them: every path read to
// its full length, missing ones left out, files and folders apart. Handles
// live in one process-wide table (any thread); a handle finished, or never
// made, reads as empty.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

struct HDROP__;
using HDROP = HDROP__*;

// With `accept`, sets WS_EX_ACCEPTFILES on the window, else clears it.
void DragAcceptFiles(HWND window, BOOL accept);
// `index` 0xFFFFFFFF: the number of paths. Otherwise the path's length in
// characters, without its terminator, when `buffer` is null; else copies at
// most `capacity` - 1 characters and a terminator and returns the number
// copied. 0 for an index out of range or an unknown handle.
UINT DragQueryFileW(HDROP drop, UINT index, wchar_t* buffer, UINT capacity);
// The drop point in the client coordinates of the window that got the drop;
// TRUE when it lies in the client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);

namespace orva::win {

// Delivers `paths` dropped at `clientPoint` (client coordinates of `window`)
// to `window` or its nearest ancestor that accepts files, by posting
// WM_DROPFILES with a new drop handle. Returns the window that got it, null
// when none in the chain accepts files (nothing is posted then).
HWND DropFilesOnWindow(HWND window, const std::vector<std::wstring>& paths, POINT clientPoint);

// The window that a drop on `window` goes to, null when none accepts files.
HWND DropTargetOf(HWND window);
// Whether the top-level window or any window inside it accepts files: what
// the display tells other programs that drag files over it.
bool TreeAcceptsFiles(HWND topLevel);
// Tells the display again whether the tree holding `window` takes drops,
// after its accepting of files changed.
void RefreshDropTarget(HWND window);

struct SDroppedPaths {
  std::vector<std::filesystem::path> files;
  std::vector<std::filesystem::path> folders;
};
// The paths of a drop, each read whole, in the drop's order; paths that name
// nothing (or neither a file nor a folder) are left out.
SDroppedPaths ReadDroppedPaths(HDROP drop);

}  // namespace orva::win
