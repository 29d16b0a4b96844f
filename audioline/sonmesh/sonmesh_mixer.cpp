#include "audioline/sonmesh/sonmesh_mixer.h"

#include <map>
#include <mutex>

namespace ZVLineWin {

namespace {

constexpr const wchar_t* kMixerWindowClass = L"WndWaveMixer_Class";

// Which mixer a notification window belongs to.
std::mutex g_windowsMutex;
std::map<HWND, CSonmeshMixer*> g_mixerOfWindow;

CSonmeshMixer* MixerOf(HWND window) {
  std::lock_guard lock(g_windowsMutex);
  auto found = g_mixerOfWindow.find(window);
  return found == g_mixerOfWindow.end() ? nullptr : found->second;
}

}  // namespace

CSonmeshMixer::CSonmeshMixer(Sonmesh::IZVLineMixerListener* listener) : m_listener(listener) {
  CreateNotificationWindow();
  if (mixerOpen(&m_mixer, 0, reinterpret_cast<DWORD_PTR>(m_window), 0, CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
    m_mixer = nullptr;
  }
}

CSonmeshMixer::~CSonmeshMixer() {
  if (m_mixer) {
    mixerClose(m_mixer);
  }
  if (m_window) {
    {
      std::lock_guard lock(g_windowsMutex);
      g_mixerOfWindow.erase(m_window);
    }
    DestroyWindow(m_window);
  }
}

void CSonmeshMixer::CreateNotificationWindow() {
  WNDCLASSEX windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = &MixerWindowProcedure;
  windowClass.lpszClassName = kMixerWindowClass;
  RegisterClassEx(&windowClass);  // the class may be there from an earlier mixer
  CreateWindowEx(0, kMixerWindowClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, this);
}

LRESULT CSonmeshMixer::MixerWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* mixer = static_cast<CSonmeshMixer*>(reinterpret_cast<CREATESTRUCT*>(lParam)->lpCreateParams);
    std::lock_guard lock(g_windowsMutex);
    g_mixerOfWindow[window] = mixer;
    mixer->m_window = window;
    return 0;
  }
  CSonmeshMixer* mixer = MixerOf(window);
  if (!mixer) {
    return DefWindowProc(window, message, wParam, lParam);
  }
  if (message == MM_MIXM_CONTROL_CHANGE) {
    if (mixer->m_listener) {
      mixer->m_listener->OnMixerControlChange();
    }
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

bool CSonmeshMixer::FindControl(DWORD componentType, DWORD controlType, MIXERCONTROL* control) {
  if (!m_mixer) {
    return false;
  }
  MIXERLINE line;
  line.dwComponentType = componentType;
  return mixerGetLineInfo(m_mixer, &line) == MMSYSERR_NOERROR &&
         mixerGetLineControls(m_mixer, line.dwLineID, controlType, control) == MMSYSERR_NOERROR;
}

bool CSonmeshMixer::ReadValue(DWORD componentType, DWORD controlType, unsigned* value) {
  MIXERCONTROL control;
  if (!FindControl(componentType, controlType, &control)) {
    return false;
  }
  MIXERCONTROLDETAILS_UNSIGNED detail;
  MIXERCONTROLDETAILS details{control.dwControlID, 1, sizeof detail, &detail};
  if (mixerGetControlDetails(m_mixer, &details) != MMSYSERR_NOERROR) {
    return false;
  }
  *value = detail.dwValue;
  return true;
}

bool CSonmeshMixer::WriteValue(DWORD componentType, DWORD controlType, DWORD value) {
  MIXERCONTROL control;
  if (!FindControl(componentType, controlType, &control)) {
    return false;
  }
  MIXERCONTROLDETAILS_UNSIGNED detail{value};
  MIXERCONTROLDETAILS details{control.dwControlID, 1, sizeof detail, &detail};
  return mixerSetControlDetails(m_mixer, &details) == MMSYSERR_NOERROR;
}

bool CSonmeshMixer::VolumeRange(DWORD componentType, unsigned* minimum, unsigned* maximum) {
  // One cache serves both volume controls; a caller that passes a maximum
  // already knows the bounds and gets the cached ones back.
  if (*maximum == 0) {
    MIXERCONTROL control;
    if (!FindControl(componentType, MIXERCONTROL_CONTROLTYPE_VOLUME, &control)) {
      return false;
    }
    m_cachedMinimum = control.dwMinimum;
    m_cachedMaximum = control.dwMaximum;
  }
  *minimum = m_cachedMinimum;
  *maximum = m_cachedMaximum;
  return true;
}

bool CSonmeshMixer::GetMute(bool* muted) {
  unsigned value = 0;
  if (!ReadValue(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, MIXERCONTROL_CONTROLTYPE_MUTE, &value)) {
    return false;
  }
  *muted = value != 0;
  return true;
}

bool CSonmeshMixer::SetMute(bool muted) {
  return WriteValue(MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, MIXERCONTROL_CONTROLTYPE_MUTE, muted ? 1 : 0);
}

bool CSonmeshMixer::GetMicrophoneVolume(unsigned* volume) {
  return ReadValue(MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, MIXERCONTROL_CONTROLTYPE_VOLUME, volume);
}

bool CSonmeshMixer::SetMicrophoneVolume(unsigned volume) {
  return WriteValue(MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, MIXERCONTROL_CONTROLTYPE_VOLUME, volume);
}

bool CSonmeshMixer::GetMicrophoneVolumeRange(unsigned* minimum, unsigned* maximum) {
  return VolumeRange(MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, minimum, maximum);
}

bool CSonmeshMixer::GetSpeakerVolume(unsigned* volume) {
  return ReadValue(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, MIXERCONTROL_CONTROLTYPE_VOLUME, volume);
}

bool CSonmeshMixer::SetSpeakerVolume(unsigned volume) {
  return WriteValue(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, MIXERCONTROL_CONTROLTYPE_VOLUME, volume);
}

bool CSonmeshMixer::GetSpeakerVolumeRange(unsigned* minimum, unsigned* maximum) {
  return VolumeRange(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, minimum, maximum);
}

}  // namespace ZVLineWin
