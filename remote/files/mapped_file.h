// A file seen through a file mapping, the way the phone transfers read and
// write whole files: opened, mapped and viewed in one step, and closed in the
// reverse order when the object goes. A failed step leaves nothing open and
// tells which step failed, so callers can log it in their own words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/win/win_types.h"

class CMappedFile {
 public:
  enum class EStep { kNone, kOpen, kSize, kMapping, kView };

  CMappedFile() = default;
  ~CMappedFile();
  CMappedFile(const CMappedFile&) = delete;
  CMappedFile& operator=(const CMappedFile&) = delete;

  // The whole file, read-only. An empty file fails at kSize.
  bool OpenForRead(const std::wstring& path);
  // A file of exactly `size` bytes, readable and writable. `keep` opens an
  // existing file as it is (created when missing); otherwise the file is
  // made afresh. A zero size fails at kMapping.
  bool OpenForWrite(const std::wstring& path, uint32_t size, bool keep);
  void Close();
  // Maps every page of the view now, in one go, for a reader of the whole
  // file: page by page, the first reading of a large file costs it several
  // times what the reading itself does. Only a hint; nothing changes on failure.
  void MapAllPagesNow() const;

  bool IsOpen() const { return m_view != nullptr; }
  uint8_t* Data() const { return static_cast<uint8_t*>(m_view); }
  uint32_t Size() const { return m_size; }
  // Whether the file was there before OpenForWrite with `keep`.
  bool Existed() const { return m_existed; }
  EStep FailedStep() const { return m_failed; }
  DWORD Error() const { return m_error; }

 private:
  bool Fail(EStep step);
  bool MapAll(DWORD protect, DWORD access, uint32_t size);

  HANDLE m_file = nullptr;
  HANDLE m_mapping = nullptr;
  void* m_view = nullptr;
  uint32_t m_size = 0;
  bool m_existed = false;
  EStep m_failed = EStep::kNone;
  DWORD m_error = 0;
};
