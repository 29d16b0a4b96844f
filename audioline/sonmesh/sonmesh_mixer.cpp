#include "audioline/sonmesh/sonmesh_mixer.h"

namespace ZVLineWin {

CSonmeshMixer::CSonmeshMixer(Sonmesh::IZVLineMixerListener* listener) : m_listener(listener) {
  if (mixerOpen(&m_mixer, 0, reinterpret_cast<DWORD_PTR>(&CALLBACK_Mixer), reinterpret_cast<DWORD_PTR>(this),
                CALLBACK_FUNCTION) != MMSYSERR_NOERROR) {
    m_mixer = nullptr;
  }
}

CSonmeshMixer::~CSonmeshMixer() {
  if (m_mixer) {
    mixerClose(m_mixer);  // no notification reaches this object after it returns
  }
}

void CSonmeshMixer::CALLBACK_Mixer(HMIXER, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR) {
  auto* self = reinterpret_cast<CSonmeshMixer*>(instance);
  if (message == MM_MIXM_CONTROL_CHANGE && self->m_listener) {
    self->m_listener->OnMixerControlChange();
  }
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
