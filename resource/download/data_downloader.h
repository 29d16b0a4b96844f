// The downloader of raw data from a service address, without kind, title or
// cache folder (the entry handlers of experiments and new words read the
// answer themselves). A request that cannot be queued ends at once with
// status 12000.
#pragma once

#include <cstdint>
#include <string>

#include "resource/download/resource_downloader.h"

inline constexpr int kRequestNotQueuedStatus = 12000;

class CDataDownloader : public CResourceDownloader {
 public:
  explicit CDataDownloader(std::wstring address) : m_address(std::move(address)) {}

  bool Start() override;
  void Cancel() override;
  void Pause() override {}
  void Resume() override {}
  ITransfer* Clone() override;

  int GetKind() const override { return 0; }
  std::wstring GetTitle() const override { return {}; }
  std::wstring GetIdentifier() const override { return {}; }

 private:
  bool OnAnswer(void* argument);

  std::wstring m_address;
  uint32_t m_taskId = 0;
};
