// What every output of the line shares: it listens to an input, converts each
// block to its own format, keeps at most six blocks queued and writes them on
// a queue thread of its own, so a producer never waits for a device.
//
// Stop asks the queue thread to end and joins it; blocks already queued are
// still written first, blocks offered after the request are dropped. Each
// derived output stops the queue in its own destructor, before its Write can
// no longer run.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

#include "audioline/sonmesh/sonmesh_interfaces.h"
#include "audioline/sonmesh/zv_line_converter.h"
#include "audioline/sonmesh/zv_line_thread.h"

namespace ZVLineWin {

class CSonmeshOutBase : public Sonmesh::IZVLineRecorder,
                        public Sonmesh::ISonmeshInListener,
                        public ZVLineThreading::IThreadStart {
 public:
  static constexpr size_t kMaxQueued = 6;

  explicit CSonmeshOutBase(const ZVLineFormat& format) : m_format(format) {}
  ~CSonmeshOutBase() override;

  void OnData(Sonmesh::ISonmeshIn* source, const void* data, unsigned length) override;
  bool Start() override;
  bool Stop() override;
  const ZVLineFormat& GetFormat() override { return m_format; }

  void Run() override;
  bool CanStart() override { return true; }

 protected:
  // Ends the queue thread once the queue is drained, from the queue thread itself.
  void RequestStop();
  void StopQueue();

 private:
  ZVLineThreading::CZVLineThread m_queueThread;
  std::mutex m_queueMutex;
  std::condition_variable m_changed;
  std::deque<ZVLineBuffer> m_queue;
  bool m_stopRequested = false;
  ZVLineFormat m_format;
  std::unique_ptr<CZVLineConverter> m_converter;
};

}  // namespace ZVLineWin
