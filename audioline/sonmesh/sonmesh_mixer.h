// Reads and sets three controls of mixer device 0 (the compact-disc source's
// mute, the microphone's volume and the speakers' volume) and tells a listener
// when any control of the device changes.
//
// Changes arrive at a hidden notification window of the creating thread, so
// the listener hears of them while that thread serves its messages. Creation
// and release belong to that thread; release destroys the window, and the
// messages still posted to it go with it.
#pragma once

#include "audioline/sonmesh/sonmesh_interfaces.h"
#include "platform/wave/wave_api.h"
#include "platform/win/window.h"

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
  static LRESULT MixerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void CreateNotificationWindow();
  bool FindControl(DWORD componentType, DWORD controlType, MIXERCONTROL* control);
  bool ReadValue(DWORD componentType, DWORD controlType, unsigned* value);
  bool WriteValue(DWORD componentType, DWORD controlType, DWORD value);
  bool VolumeRange(DWORD componentType, unsigned* minimum, unsigned* maximum);

  Sonmesh::IZVLineMixerListener* m_listener;
  HWND m_window = nullptr;
  HMIXER m_mixer = nullptr;
  DWORD m_cachedMinimum = 0;
  DWORD m_cachedMaximum = 0;
};

}  // namespace ZVLineWin
