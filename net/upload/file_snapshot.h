// CFileSnapshot: the temporary copy an upload sends, made while the upload
// already sends the copy's beginning.
//
// The upload reads only its copy, so the file may change or stay open in
// another program meanwhile. Copying 50 MB took about a tenth of the upload
// when the copy came first and the sending after it; here a thread of the
// snapshot copies the file block by block while the transfer reads, and a
// read waits only for the block it needs. The copy holds the file's bytes up
// to the length the file had when the copy began.
//
// Threads: Start, Read, Failed and the destructor belong to the upload's
// worker; the copy runs on the snapshot's own thread until it is done, fails
// or the snapshot goes (which stops it and waits for it). The caller removes
// the copy's name before the snapshot goes; the destructor leaves closing the
// descriptors, which frees the copy, to a short thread of its own.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class CFileSnapshot {
 public:
  CFileSnapshot() = default;
  ~CFileSnapshot();
  CFileSnapshot(const CFileSnapshot&) = delete;
  CFileSnapshot& operator=(const CFileSnapshot&) = delete;

  // Begins copying `source` over `copyPath`; false when either cannot be opened.
  bool Start(const std::string& source, const std::string& copyPath);
  // The length of the file when the copy began: the copy's length once done.
  int64_t Size() const { return m_size; }
  // Reads `size` bytes at `offset` of the copy once the copy holds them; false
  // when the copy failed first or the bytes are not there.
  bool Read(char* buffer, int64_t offset, size_t size);
  // The copy could not be completed (the file could not be read, or ended early).
  bool Failed();

 private:
  void Copy();
  bool CopyBlock(int64_t offset, size_t size);
  void Close();

  int m_source = -1;
  int m_copy = -1;
  int m_reader = -1;
  int64_t m_size = 0;
  std::mutex m_lock;
  std::condition_variable m_progressed;
  int64_t m_copied = 0;
  bool m_failed = false;
  bool m_stopping = false;
  std::thread m_thread;
};
