// The video player (bin\RAZIZAderar, the 64-bit build when the presentation
// host is 64-bit): started on demand, told what to show by copy-data 5000
// with a styled JSON text, ended at shutdown (the one whose window it used). Its window (class and
// title "RAZizAderar") is looked up again before each use. UI thread only.
#pragma once

#include <string>

#include "platform/win/win_types.h"

class CVideoPlayerHelper {
 public:
  static constexpr ULONG_PTR kCommandCode = 5000;

  // Starts the player unless its window exists.
  void Start();
  void Create(int id, int left, int top, int right, int bottom, int show, const std::wstring& path);
  void Close();
  void Kill();

 private:
  void Send(const std::string& json);

  HWND m_window = nullptr;
};
