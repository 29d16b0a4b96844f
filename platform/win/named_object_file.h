// The file in the user's runtime folder that backs one named kernel object
// (mutex, event, waitable timer, file mapping) and makes it one object for
// every process of the user.
//
// Names: "Local\X" and a bare "X" are the same object; "Global\X" is another
// one in the same per-user folder (there is no machine-wide namespace here).
// Names are case-sensitive, as kernel object names are.
//
// The file holds a small header, the object's shared record at kRecordOffset
// (mapped into every process that opens the object) and, for file mappings,
// the data from kDataOffset. Open-file-description locks on single bytes do
// the cross-process work, and the kernel drops them when a process dies:
//  - byte 0, the guard: held briefly to create, open or change the record;
//  - byte 1, presence: every process with the object open holds a read lock.
//    A creator that can take it for writing is alone, so the object did not
//    exist (a file left by a crashed process is started afresh), which is how
//    ERROR_ALREADY_EXISTS and "open fails when nobody has it" keep their meaning;
//  - byte 2, ownership: the owner of a named mutex holds it.
// One instance per object and process (named_object_registry.h); its locks
// and mapping go when it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/win/win_types.h"

namespace orva::win {

class CNamedObjectFile {
 public:
  enum class Kind : uint32_t { Mutex = 1, Event = 2, WaitableTimer = 3, FileMapping = 4 };

  static constexpr size_t kRecordOffset = 64;
  static constexpr size_t kDataOffset = 4096;
  static constexpr size_t kMaxRecordSize = kDataOffset - kRecordOffset;

  struct Request {
    Kind kind = Kind::Event;
    size_t recordSize = 0;
    uint64_t dataSize = 0;  // file mappings only
    bool create = true;     // false: open an existing object only
    std::function<void(void* record)> initialise;
  };
  struct Opened {
    std::unique_ptr<CNamedObjectFile> file;
    bool existed = false;
    DWORD error = 0;  // set when file is null
  };

  static Opened Open(const std::wstring& name, const Request& request);
  // The file name an object name maps to, inside the runtime folder; none
  // without a runtime folder of the user's own.
  static std::optional<std::filesystem::path> PathFor(const std::wstring& name);
  // The key that identifies the object within the process ("Local\X" == "X").
  static std::wstring CanonicalName(const std::wstring& name);

  ~CNamedObjectFile();
  CNamedObjectFile(const CNamedObjectFile&) = delete;
  CNamedObjectFile& operator=(const CNamedObjectFile&) = delete;

  void* Record() const { return static_cast<char*>(m_header) + kRecordOffset; }
  uint64_t DataSize() const;
  int Descriptor() const { return m_fd; }

  // Serialises changes of the record across processes (callers also hold their own lock).
  class Guard {
   public:
    explicit Guard(const CNamedObjectFile& file);
    ~Guard();
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    int m_fd;
  };

  bool TryTakeOwnership();
  void DropOwnership();

 private:
  CNamedObjectFile(int fd, void* header) : m_fd(fd), m_header(header) {}

  int m_fd;
  void* m_header;
};

}  // namespace orva::win
