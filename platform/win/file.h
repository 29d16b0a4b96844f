// Files opened by name and written through a handle, the way the kernel's file
// calls do: one handle per open, its own file position, closed by CloseHandle.
// A handle opened for writing can back a file mapping (file_mapping.h), which
// keeps the file open on its own until its last view is gone. Share modes are
// accepted and not enforced (files here are not locked against other opens);
// names are written the Windows way (native_path.h). Any thread may use a
// handle; two threads writing through one handle share its position.
#pragma once

#include <memory>

#include "platform/win/kernel_object.h"
#include "platform/win/kernel_types.h"
#include "platform/win/win_types.h"

struct OVERLAPPED;

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;

inline constexpr DWORD FILE_SHARE_READ = 0x00000001;
inline constexpr DWORD FILE_SHARE_WRITE = 0x00000002;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;

inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;
inline constexpr DWORD INVALID_SET_FILE_POINTER = 0xFFFFFFFF;

// INVALID_HANDLE_VALUE on failure. OPEN_ALWAYS and CREATE_ALWAYS set
// ERROR_ALREADY_EXISTS when the file was there before.
HANDLE CreateFile(const wchar_t* fileName, DWORD desiredAccess, DWORD shareMode, SECURITY_ATTRIBUTES* attributes,
                  DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
// Synchronous only: `overlapped` must be null.
BOOL WriteFile(HANDLE file, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten, OVERLAPPED* overlapped);
// Synchronous only. A pipe gives what is there, waiting for at least one byte;
// a file reads 0 bytes at its end; a pipe with no writer left fails with
// ERROR_BROKEN_PIPE.
BOOL ReadFile(HANDLE file, void* buffer, DWORD bytesToRead, DWORD* bytesRead, OVERLAPPED* overlapped);
// The new position's low half (its high half in `distanceHigh` when given).
DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod);
// Cuts or extends the file at the handle's position.
BOOL SetEndOfFile(HANDLE file);

namespace orva::win {

class CFileObject;

// The open file behind a handle, or null with ERROR_INVALID_HANDLE set.
std::shared_ptr<CFileObject> FindFile(HANDLE file);

class CFileObject : public CKernelObject {
 public:
  CFileObject(int descriptor, bool writable) : m_descriptor(descriptor), m_writable(writable) {}
  ~CFileObject() override;
  CFileObject(const CFileObject&) = delete;
  CFileObject& operator=(const CFileObject&) = delete;

  int Descriptor() const { return m_descriptor; }
  bool Writable() const { return m_writable; }

 private:
  const int m_descriptor;
  const bool m_writable;
};

}  // namespace orva::win
