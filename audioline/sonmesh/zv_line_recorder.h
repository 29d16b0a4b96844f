// Records the blocks of an input into a WAV file: Open writes a provisional
// header, the queue thread appends the blocks, Close drains the queue and
// completes the header with the data size.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "audioline/sonmesh/sonmesh_out_base.h"

namespace ZVLineWin {

class CZVLineRecorder final : public CSonmeshOutBase {
 public:
  explicit CZVLineRecorder(std::filesystem::path path);
  ~CZVLineRecorder() override;

  bool Open() override;
  bool Close() override;
  void Write(ZVLineBuffer block) override;

 private:
  void WriteHeader(uint32_t dataSize);

  std::filesystem::path m_path;
  std::FILE* m_file = nullptr;
  uint32_t m_total = 0;  // queue thread while started, the caller otherwise
};

}  // namespace ZVLineWin
