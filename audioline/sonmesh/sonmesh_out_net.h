// The network output: each queued block goes out as a live-stream message of
// type 0, and the main program's text commands go out as typed messages.
#pragma once

#include "audioline/sonmesh/sonmesh_out_base.h"
#include "audioline/sonmesh/zv_line_live_stream.h"

namespace ZVLineWin {

class CSonmeshOutNet : public CSonmeshOutBase {
 public:
  static constexpr int kAudioMessage = 0;

  explicit CSonmeshOutNet(CZVLineLiveStream& liveStream) : CSonmeshOutBase(kLineFormat), m_liveStream(liveStream) {}
  ~CSonmeshOutNet() override { Stop(); }

  bool HandleCommand(int commandId, std::string text) override;
  bool Open() override { return m_liveStream.IsInitialised(); }
  bool Close() override { return Stop(); }
  void Write(ZVLineBuffer block) override;

 private:
  CZVLineLiveStream& m_liveStream;
};

}  // namespace ZVLineWin
