// Reads and sets three controls of mixer device 0 (the compact-disc source's
// mute, the microphone's volume and the speakers' volume) and tells a listener
// when any control of the device changes. The listener hears of a change on the
// thread that made it.
#pragma once

#include "audioline/sonmesh/sonmesh_interfaces.h"
#include "platform/wave/wave_api.h"

namespace ZVLineWin {

class CSonmeshMixer final : public Sonmesh::ISonmeshMixer {
 public:
  explicit CSonmeshMixer(Sonmesh::IZVLineMixerListener* listener);
  ~CSonmeshMixer();
  CSonmeshMixer(const CSonmeshMixer&) = delete;
  CSonmeshMixer& operator=(const CSonmeshMixer&) = delete;

  bool GetMute(bool* muted) override;
  bool SetMute(bool muted) override;
  bool GetMicrophoneVolume(unsigned* volume) override;
  bool SetMicrophoneVolume(unsigned volume) override;
  bool GetMicrophoneVolumeRange(unsigned* minimum, unsigned* maximum) override;
  bool GetSpeakerVolume(unsigned* volume) override;
  bool SetSpeakerVolume(unsigned volume) override;
  bool GetSpeakerVolumeRange(unsigned* minimum, unsigned* maximum) override;

 private:
  static void CALLBACK_Mixer(HMIXER mixer, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR);
  bool FindControl(DWORD componentType, DWORD controlType, MIXERCONTROL* control);
  bool ReadValue(DWORD componentType, DWORD controlType, unsigned* value);
  bool WriteValue(DWORD componentType, DWORD controlType, DWORD value);
  bool VolumeRange(DWORD componentType, unsigned* minimum, unsigned* maximum);

  Sonmesh::IZVLineMixerListener* m_listener;
  HMIXER m_mixer = nullptr;
  DWORD m_cachedMinimum = 0;
  DWORD m_cachedMaximum = 0;
};

}  // namespace ZVLineWin
