// MD5 of bytes or of a file, with a listener that can watch a long hash and stop it.
// One object per hash; not shared between threads.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

struct evp_md_ctx_st;

class CMD5 {
 public:
  // Answers -1 to stop the hash.
  class IProgress {
   public:
    virtual ~IProgress() = default;
    virtual int32_t OnProgress(int64_t done, int64_t total) = 0;
  };

  CMD5();
  virtual ~CMD5();
  CMD5(const CMD5&) = delete;
  CMD5& operator=(const CMD5&) = delete;

  void Update(const void* bytes, size_t length);
  int32_t Final(char out[33]);
  // 1 with the digest in out; 0 when the file cannot be read or the hash was stopped
  // (out is then untouched).
  int32_t HashFile(const std::string& path, char out[33]);

  void SetProgress(IProgress* listener) { m_progress = listener; }
  void RequestStop() { m_stop = 1; }

 private:
  evp_md_ctx_st* m_context;
  std::atomic<int32_t> m_stop{0};
  IProgress* m_progress = nullptr;
};
