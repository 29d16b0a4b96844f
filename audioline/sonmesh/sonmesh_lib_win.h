// The line engine: the local input, the network input, the local output and
// the network output at the line format, one echo canceller for the local
// pair, and the live-stream holder. By default local capture feeds the
// network and network audio feeds the speakers; SwitchDevice swaps that.
//
// The engine is driven from one controlling thread; the devices run their own
// threads. A process holds at most one engine, because the notify window and
// the data sink of the live stream are process-wide.
#pragma once

#include <memory>
#include <string>

#include "audioline/sonmesh/sonmesh_in.h"
#include "audioline/sonmesh/sonmesh_in_net.h"
#include "audioline/sonmesh/sonmesh_out.h"
#include "audioline/sonmesh/sonmesh_out_net.h"
#include "audioline/sonmesh/zv_line_echo_canceller.h"
#include "audioline/sonmesh/zv_line_live_stream.h"

namespace ZVLineWin {

class CSonmeshLibWin {
 public:
  CSonmeshLibWin(const std::string& name, int a, uint32_t b, uint32_t c, HWND window);
  virtual ~CSonmeshLibWin();
  CSonmeshLibWin(const CSonmeshLibWin&) = delete;
  CSonmeshLibWin& operator=(const CSonmeshLibWin&) = delete;

  virtual Sonmesh::ISonmeshIn& GetAudioInput() { return *m_localInput; }
  virtual Sonmesh::ISonmeshIn& GetNetInput() { return *m_netInput; }
  virtual Sonmesh::ISonmeshOut& GetAudioOutput() { return *m_localOutput; }
  virtual Sonmesh::ISonmeshOut& GetNetOutput() { return *m_netOutput; }
  virtual void SwitchDevice();
  virtual bool Start();
  virtual bool Stop();
  virtual bool GetState();

 private:
  ZVLineFormat m_format = kLineFormat;
  CZVLineEchoCanceller m_echoCanceller;
  CZVLineLiveStream m_liveStream;
  std::unique_ptr<CSonmeshIn> m_localInput;
  std::unique_ptr<CSonmeshInNet> m_netInput;
  std::unique_ptr<CSonmeshOut> m_localOutput;
  std::unique_ptr<CSonmeshOutNet> m_netOutput;
  bool m_defaultWiring = true;
};

}  // namespace ZVLineWin
