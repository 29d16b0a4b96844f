#include "audioline/sonmesh/sonmesh_lib_win.h"

namespace ZVLineWin {

CSonmeshLibWin::CSonmeshLibWin(const std::string& name, int a, uint32_t b, uint32_t c, HWND window) {
  m_echoCanceller.Create(BlockBytes(m_format), true);
  m_localInput = std::make_unique<CSonmeshIn>(m_format, m_echoCanceller);
  m_netInput = std::make_unique<CSonmeshInNet>(m_liveStream);
  m_localOutput = std::make_unique<CSonmeshOut>(m_format, m_echoCanceller);
  m_netOutput = std::make_unique<CSonmeshOutNet>(m_liveStream);
  m_liveStream.Load();
  m_localInput->AddListener(m_netOutput.get());
  m_netInput->AddListener(m_localOutput.get());
  CZVLineLiveStream::SetNotifyWindow(window);
  m_liveStream.Initialise(name, a, b, c);
  m_echoCanceller.SetEnabled(m_format.bits == 16);
}

CSonmeshLibWin::~CSonmeshLibWin() {
  m_localInput->RemoveListener(m_netOutput.get());
  m_netInput->RemoveListener(m_localOutput.get());
  m_liveStream.Release();
  m_netOutput.reset();
  m_localOutput.reset();
  m_netInput.reset();
  m_localInput.reset();
}

void CSonmeshLibWin::SwitchDevice() {
  m_defaultWiring = !m_defaultWiring;
  if (m_defaultWiring) {
    m_localInput->RemoveListener(m_localOutput.get());
    m_localInput->AddListener(m_netOutput.get());
    m_netInput->RemoveListener(m_netOutput.get());
    m_netInput->AddListener(m_localOutput.get());
  } else {
    m_localInput->RemoveListener(m_netOutput.get());
    m_localInput->AddListener(m_localOutput.get());
    m_netInput->RemoveListener(m_localOutput.get());
    m_netInput->AddListener(m_netOutput.get());
  }
}

bool CSonmeshLibWin::Start() {
  return m_localInput->Start() && m_netInput->Start() && m_localOutput->Start() && m_netOutput->Start();
}

bool CSonmeshLibWin::Stop() {
  return m_localInput->Stop() && m_netInput->Stop() && m_localOutput->Stop() && m_netOutput->Stop();
}

bool CSonmeshLibWin::GetState() {
  m_liveStream.RequestState();
  return true;
}

}  // namespace ZVLineWin
