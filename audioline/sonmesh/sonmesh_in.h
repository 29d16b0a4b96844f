// The local input: the default wave-in device in the line format, two 20 ms
// buffers circulating, each completed block cleaned by the shared echo
// canceller, silenced when muted, and dispatched to the listeners.
//
// Completions arrive on the wave device's completion thread, one after another;
// Stop returns only when the device has given back both buffers, so no block
// reaches a listener after it.
#pragma once

#include <array>
#include <mutex>

#include "audioline/sonmesh/pending_count.h"
#include "audioline/sonmesh/sonmesh_in_base.h"
#include "audioline/sonmesh/zv_line_echo_canceller.h"
#include "platform/wave/wave_api.h"

namespace ZVLineWin {

class CSonmeshIn : public CSonmeshInBase {
 public:
  CSonmeshIn(const ZVLineFormat& format, CZVLineEchoCanceller& echoCanceller);
  ~CSonmeshIn() override;

  bool Open() override;
  bool IsOpen() override { return m_device != nullptr; }
  bool Close() override;
  bool Start() override;
  bool Stop() override;

 private:
  struct CaptureBuffer {
    WAVEHDR header{};
    ZVLineBuffer data;
    bool prepared = false;
  };

  static void CALLBACK_WaveIn(HWAVEIN device, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR);
  bool BuildCaptureBuffers();
  void HandBack(WAVEHDR* header);
  void OnCaptured(WAVEHDR* header);

  CZVLineEchoCanceller& m_echoCanceller;
  HWAVEIN m_device = nullptr;
  std::array<CaptureBuffer, 2> m_buffers;
  CPendingCount m_pending;
  std::mutex m_handBackMutex;
  bool m_stopping = false;  // m_handBackMutex
  bool m_started = false;
};

}  // namespace ZVLineWin
