// The local playback output: blocks from the queue thread are played on the
// default wave-out device, the first 100 after each Open as silence (two
// seconds for the device to settle), and from the last silent one on each
// played block is handed to the shared echo canceller as far-end signal.
//
// The device reports played blocks on its completion thread, which frees
// them; Stop returns only when every written block has been played or
// returned by the reset.
#pragma once

#include <atomic>

#include "audioline/sonmesh/pending_count.h"
#include "audioline/sonmesh/sonmesh_out_base.h"
#include "audioline/sonmesh/zv_line_echo_canceller.h"
#include "platform/wave/wave_api.h"

namespace ZVLineWin {

class CSonmeshOut : public CSonmeshOutBase {
 public:
  static constexpr int kPrimingBlocks = 100;

  CSonmeshOut(const ZVLineFormat& format, CZVLineEchoCanceller& echoCanceller);
  ~CSonmeshOut() override;

  bool Open() override;
  bool Close() override;
  bool Stop() override;
  void Write(ZVLineBuffer block) override;

 private:
  struct PlayedBlock {
    WAVEHDR header{};
    ZVLineBuffer data;
  };

  static void CALLBACK_WaveOut(HWAVEOUT device, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR);
  void OnPlayed(WAVEHDR* header);

  CZVLineEchoCanceller& m_echoCanceller;
  std::atomic<HWAVEOUT> m_device{nullptr};
  CPendingCount m_pending;
  int m_priming = 0;  // queue thread, and Open while it is stopped
};

}  // namespace ZVLineWin
