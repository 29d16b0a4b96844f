// The updater's HTTP: small answers held in memory, files streamed to disk.
// A file download resumes a partial file left by an earlier run (a byte
// range from its end) and starts again when the server sends the whole body
// instead. Every transfer is bounded in size and time; a progress callback
// sees the bytes of the file so far and the speed. One thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class CUpdateTransfer {
 public:
  // bytes of the file so far (with what an earlier run left), bytes per second
  using Progress = std::function<void(uint64_t, double)>;

  explicit CUpdateTransfer(std::wstring host);

  // The body of a 2xx answer to a GET of `path`, at most `limit` bytes.
  std::optional<std::string> Fetch(const std::wstring& path, size_t limit) const;
  // The whole file at `file` (resumed when it holds a part), never more than `size` bytes.
  bool Download(const std::wstring& path, const std::wstring& file, uint64_t size, const Progress& progress) const;

 private:
  std::string Url(const std::wstring& path) const;

  std::wstring m_host;
};
