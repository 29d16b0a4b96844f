#include "platform/wave/wave_backend.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/wave/clocked_wave_backend.h"
#include "platform/wave/portaudio_wave_backend.h"

namespace orva::wave {

namespace {

std::mutex g_backendMutex;

std::unique_ptr<IWaveBackend>& Slot() {
  static std::unique_ptr<IWaveBackend> backend;
  return backend;
}

std::unique_ptr<IWaveBackend> BackendFromEnvironment() {
  const char* choice = std::getenv("ORVASHOW_WAVE");
  if (choice && std::strcmp(choice, "clocked") == 0) {
    return std::make_unique<CClockedWaveBackend>(ClockedWaveSettings::FromEnvironment());
  }
  return std::make_unique<CPortAudioWaveBackend>();
}

}  // namespace

IWaveBackend& WaveBackend() {
  std::lock_guard lock(g_backendMutex);
  if (!Slot()) {
    Slot() = BackendFromEnvironment();
  }
  return *Slot();
}

void UseWaveBackend(std::unique_ptr<IWaveBackend> backend) {
  std::lock_guard lock(g_backendMutex);
  Slot() = std::move(backend);
}

}  // namespace orva::wave
