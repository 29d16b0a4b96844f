#include "audioline/sonmesh/sonmesh_lib.h"

#include <filesystem>

#include "audioline/sonmesh/sonmesh_lib_win.h"
#include "audioline/sonmesh/sonmesh_mixer.h"
#include "audioline/sonmesh/zv_line_recorder.h"

namespace Sonmesh {

CSonmeshLib::CSonmeshLib() = default;
CSonmeshLib::~CSonmeshLib() = default;
CSonmeshLib::CSonmeshLib(const CSonmeshLib& other) = default;
CSonmeshLib& CSonmeshLib::operator=(const CSonmeshLib& other) = default;

void CSonmeshLib::Release() { m_engine.reset(); }

void CSonmeshLib::Create(const char* name, int a, unsigned long b, unsigned long c, HWND window) {
  Release();
  m_engine = std::make_shared<ZVLineWin::CSonmeshLibWin>(name ? name : "", a, static_cast<uint32_t>(b),
                                                          static_cast<uint32_t>(c), window);
}

CSonmeshLib::operator bool() const { return m_engine != nullptr; }

ISonmeshIn& CSonmeshLib::GetAudioInput() { return m_engine->GetAudioInput(); }
ISonmeshIn& CSonmeshLib::GetNetInput() { return m_engine->GetNetInput(); }
ISonmeshOut& CSonmeshLib::GetAudioOutput() { return m_engine->GetAudioOutput(); }
ISonmeshOut& CSonmeshLib::GetNetOutput() { return m_engine->GetNetOutput(); }
void CSonmeshLib::SwitchDevice() { m_engine->SwitchDevice(); }
bool CSonmeshLib::GetState() { return m_engine->GetState(); }
bool CSonmeshLib::Start() { return m_engine->Start(); }
bool CSonmeshLib::Stop() { return m_engine->Stop(); }

IZVLineRecorder* CSonmeshLib::CreateZVLineRecorder(const wchar_t* path) {
  return new ZVLineWin::CZVLineRecorder(std::filesystem::path(std::wstring(path ? path : L"")));
}

void CSonmeshLib::ReleaseZVLineRecorder(IZVLineRecorder* recorder) {
  if (auto* ours = dynamic_cast<ZVLineWin::CZVLineRecorder*>(recorder)) {
    ours->Close();
    delete ours;
  }
}

ISonmeshMixer* CSonmeshLib::CreateMixer(IZVLineMixerListener* listener) {
  return new ZVLineWin::CSonmeshMixer(listener);
}

void CSonmeshLib::ReleaseMixer(ISonmeshMixer* mixer) {
  delete dynamic_cast<ZVLineWin::CSonmeshMixer*>(mixer);
}

}  // namespace Sonmesh
