#include "platform/maker/updater/status_board.h"

#include <algorithm>
#include <cstring>

#include "core/text/string_convert.h"
#include "platform/win/file_mapping.h"
#include "platform/win/handle_table.h"

CStatusBoard::CStatusBoard() {
  m_mapping = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, kUpdateSharedMemoryName);
  if (m_mapping == nullptr) {
    m_mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kUpdateSharedMemoryBytes,
                                  kUpdateSharedMemoryName);
  }
  if (m_mapping != nullptr) m_view = MapViewOfFile(m_mapping, FILE_MAP_ALL_ACCESS, 0, 0, kUpdateSharedMemoryBytes);
}

CStatusBoard::~CStatusBoard() {
  if (m_view != nullptr) UnmapViewOfFile(m_view);
  if (m_mapping != nullptr) CloseHandle(m_mapping);
}

void CStatusBoard::Show(int32_t state, uint32_t totalPercent, int32_t itemPercent, const std::wstring& item,
                        float speed) {
  if (m_view == nullptr) return;
  UpdateStatusRecord record;
  record.state = state;
  record.totalPercent = totalPercent;
  record.itemPercent = itemPercent;
  const std::string name = WideToAnsi(item);
  std::memcpy(record.itemName, name.data(), std::min(name.size(), sizeof record.itemName - 1));
  record.speed = speed;
  std::memcpy(m_view, &record, sizeof record);
}
