// The line engine as a class other programs can use, with factories for the
// WAV recorder and the mixer. Copies share one engine; it is destroyed when the
// last copy releases it. Callers check operator bool before using the engine.
#pragma once

#include <memory>

#include "audioline/sonmesh/sonmesh_interfaces.h"
#include "platform/win/win_types.h"

namespace ZVLineWin {
class CSonmeshLibWin;
}

namespace Sonmesh {

class CSonmeshLib {
 public:
  CSonmeshLib();
  ~CSonmeshLib();
  CSonmeshLib(const CSonmeshLib& other);
  CSonmeshLib& operator=(const CSonmeshLib& other);

  void Release();
  // Releases the engine held so far, then builds a new one.
  void Create(const char* name, int a, unsigned long b, unsigned long c, HWND window);
  explicit operator bool() const;

  ISonmeshIn& GetAudioInput();
  ISonmeshIn& GetNetInput();
  ISonmeshOut& GetAudioOutput();
  ISonmeshOut& GetNetOutput();
  void SwitchDevice();
  bool GetState();
  bool Start();
  bool Stop();

  static IZVLineRecorder* CreateZVLineRecorder(const wchar_t* path);
  static void ReleaseZVLineRecorder(IZVLineRecorder* recorder);
  static ISonmeshMixer* CreateMixer(IZVLineMixerListener* listener);
  static void ReleaseMixer(ISonmeshMixer* mixer);

 private:
  std::shared_ptr<ZVLineWin::CSonmeshLibWin> m_engine;
};

}  // namespace Sonmesh
