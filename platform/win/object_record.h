// Where a kernel object keeps the state it shares: in its own memory when it
// has no name, in the mapped record of its file when it has one. Callers hold
// the object's lock while changing the record; Guard adds the cross-process
// lock for a named object and does nothing for an unnamed one.
#pragma once

#include <memory>
#include <new>
#include <optional>

#include "platform/win/named_object_file.h"

namespace orva::win {

template <typename Record>
class CObjectRecord {
 public:
  static_assert(sizeof(Record) <= CNamedObjectFile::kMaxRecordSize);

  CObjectRecord() : m_record(&m_local) {}
  explicit CObjectRecord(std::unique_ptr<CNamedObjectFile> file)
      : m_file(std::move(file)), m_record(static_cast<Record*>(m_file->Record())) {}

  Record& operator*() const { return *m_record; }
  Record* operator->() const { return m_record; }
  bool Named() const { return m_file != nullptr; }
  CNamedObjectFile* File() const { return m_file.get(); }

  class Guard {
   public:
    explicit Guard(const CObjectRecord& record) {
      if (record.m_file) {
        m_guard.emplace(*record.m_file);
      }
    }

   private:
    std::optional<CNamedObjectFile::Guard> m_guard;
  };

  // Fills a fresh record in a new file (the file is zero-filled).
  template <typename... Args>
  static void Initialise(void* memory, Args&&... args) {
    new (memory) Record{std::forward<Args>(args)...};
  }

 private:
  Record m_local{};
  std::unique_ptr<CNamedObjectFile> m_file;
  Record* m_record;
};

}  // namespace orva::win
