// The main window's side of copy-data 1001, the file a card hands it to open,
// for tests whose procedure window stands in for the frame: every message's
// UTF-16 text as it was sent, its terminator counted in.
#pragma once

#include <string>
#include <vector>

#include "tests/support/procedure_window.h"

namespace orva::test {

inline std::vector<std::u16string>& OpenedFiles() {
  static std::vector<std::u16string> files;
  return files;
}

inline LRESULT RecordOpenFile(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_COPYDATA) return DefWindowProc(window, message, wParam, lParam);
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
  if (data->dwData == 1001 && wParam == 1001 && data->cbData % 2 == 0) {
    OpenedFiles().emplace_back(static_cast<const char16_t*>(data->lpData), data->cbData / 2);
  }
  return TRUE;
}

}  // namespace orva::test
