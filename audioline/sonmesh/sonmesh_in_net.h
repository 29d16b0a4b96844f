// The network input: live-stream messages arrive on the library's thread.
// Audio blocks go to the listeners (whatever the mute flag says), texts of
// types 1 and 100 go to the main program as 40001 and 40003, stream errors as
// 40002. It runs no thread of its own.
#pragma once

#include "audioline/sonmesh/sonmesh_in_base.h"
#include "audioline/sonmesh/zv_line_live_stream.h"

namespace ZVLineWin {

class CSonmeshInNet : public CSonmeshInBase, public IZvLiveStreamDataIn {
 public:
  explicit CSonmeshInNet(CZVLineLiveStream& liveStream) : CSonmeshInBase(kLineFormat), m_liveStream(liveStream) {}
  ~CSonmeshInNet() override;

  bool Open() override { return m_liveStream.IsInitialised(); }
  bool IsOpen() override { return m_liveStream.IsInitialised(); }
  bool Close() override;
  bool Start() override;
  bool Stop() override { return true; }

  void OnLiveData(int type, const char* data, int length) override;
  void OnStreamError(int code, const std::wstring& text) override;

 private:
  CZVLineLiveStream& m_liveStream;
};

}  // namespace ZVLineWin
