// The updater's side of the shared status record: it opens the program's
// mapping (the program makes it before it starts the updater) or makes it
// when started alone, and writes whole records into it. The mapping lives
// while either side holds it, so a record written here outlives the updater
// only as long as the program watches.
#pragma once

#include <string>

#include "platform/maker/updater/update_status_record.h"
#include "platform/win/win_types.h"

class CStatusBoard {
 public:
  CStatusBoard();
  ~CStatusBoard();
  CStatusBoard(const CStatusBoard&) = delete;
  CStatusBoard& operator=(const CStatusBoard&) = delete;

  bool IsOpen() const { return m_view != nullptr; }
  void Show(int32_t state, uint32_t totalPercent, int32_t itemPercent, const std::wstring& item, float speed);
  void ShowState(int32_t state) { Show(state, 0, 0, L"", 0.0f); }

 private:
  HANDLE m_mapping = nullptr;
  void* m_view = nullptr;
};
