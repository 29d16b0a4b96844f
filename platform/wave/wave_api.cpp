#include "platform/wave/wave_api.h"

#include <memory>
#include <mutex>
#include <set>

#include "platform/wave/mixer_controls.h"
#include "platform/wave/wave_backend.h"
#include "platform/win/message_queue.h"

using orva::wave::CMixerControls;
using orva::wave::CWaveBufferQueue;
using orva::wave::IWaveDevice;
using orva::wave::WaveBackend;

// The object behind an HWAVEIN or HWAVEOUT: the device's buffer queue and the
// backend device moving audio through it.
struct CWaveHandle {
  std::unique_ptr<CWaveBufferQueue> queue;
  std::unique_ptr<IWaveDevice> device;
};

struct CMixerHandle {
  CMixerControls* controls = nullptr;
  int subscription = 0;
};

namespace {

// Handles are checked against the live ones, so a stale or foreign value gets
// MMSYSERR_INVALHANDLE instead of being followed.
std::mutex g_handlesMutex;
std::set<const void*> g_handles;

template <typename Object, typename Handle>
Object* Lookup(Handle handle) {
  std::lock_guard lock(g_handlesMutex);
  return g_handles.count(handle) ? reinterpret_cast<Object*>(handle) : nullptr;
}

template <typename Handle, typename Object>
Handle Publish(Object* object) {
  std::lock_guard lock(g_handlesMutex);
  g_handles.insert(object);
  return reinterpret_cast<Handle>(object);
}

template <typename Object, typename Handle>
std::unique_ptr<Object> Withdraw(Handle handle) {
  std::lock_guard lock(g_handlesMutex);
  if (!g_handles.erase(handle)) {
    return nullptr;
  }
  return std::unique_ptr<Object>(reinterpret_cast<Object*>(handle));
}

bool IsUsablePcm(const WAVEFORMATEX* format) {
  if (!format || format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels == 0 || format->nChannels > 2 ||
      format->nSamplesPerSec == 0) {
    return false;
  }
  WORD bits = format->wBitsPerSample;
  if (bits != 8 && bits != 16 && bits != 32) {
    return false;
  }
  return format->nBlockAlign == bits / 8 * format->nChannels &&
         format->nAvgBytesPerSec == format->nSamplesPerSec * format->nBlockAlign;
}

template <typename Handle, typename Proc>
MMRESULT OpenWave(Handle* out, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback, DWORD_PTR instance,
                  DWORD flags, UINT doneMessage, bool input) {
  if (!out || (deviceId != WAVE_MAPPER && deviceId != 0)) {
    return MMSYSERR_BADDEVICEID;
  }
  if (flags != CALLBACK_FUNCTION && flags != CALLBACK_NULL) {
    return MMSYSERR_INVALFLAG;
  }
  if (!IsUsablePcm(format)) {
    return WAVERR_BADFORMAT;
  }
  auto handle = std::make_unique<CWaveHandle>();
  Handle published = reinterpret_cast<Handle>(handle.get());
  auto proc = flags == CALLBACK_FUNCTION ? reinterpret_cast<Proc>(callback) : nullptr;
  handle->queue = std::make_unique<CWaveBufferQueue>([=](WAVEHDR* header) {
    if (proc) {
      proc(published, doneMessage, instance, reinterpret_cast<DWORD_PTR>(header), 0);
    }
  });
  handle->device = input ? WaveBackend().OpenInput(*format, *handle->queue)
                         : WaveBackend().OpenOutput(*format, *handle->queue);
  if (!handle->device) {
    return MMSYSERR_BADDEVICEID;
  }
  *out = Publish<Handle>(handle.release());
  return MMSYSERR_NOERROR;
}

MMRESULT Prepare(CWaveHandle* handle, WAVEHDR* header) {
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  if (!header || !header->lpData) {
    return MMSYSERR_INVALPARAM;
  }
  header->dwFlags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT Unprepare(CWaveHandle* handle, WAVEHDR* header) {
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  if (!header) {
    return MMSYSERR_INVALPARAM;
  }
  if (header->dwFlags & WHDR_INQUEUE) {
    return WAVERR_STILLPLAYING;
  }
  header->dwFlags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MMRESULT Queue(CWaveHandle* handle, WAVEHDR* header) {
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  if (!header || !(header->dwFlags & WHDR_PREPARED)) {
    return WAVERR_UNPREPARED;
  }
  if (header->dwFlags & WHDR_INQUEUE) {
    return WAVERR_STILLPLAYING;
  }
  handle->queue->Add(header);
  return MMSYSERR_NOERROR;
}

template <typename Handle>
MMRESULT CloseWave(Handle device) {
  std::unique_ptr<CWaveHandle> handle = Withdraw<CWaveHandle>(device);
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  handle->device.reset();  // no more audio moves through the queue
  handle->queue->Reset();
  handle->queue.reset();   // reports what finished, then ends its thread
  return MMSYSERR_NOERROR;
}

}  // namespace

MMRESULT waveInOpen(HWAVEIN* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags) {
  return OpenWave<HWAVEIN, WAVEINPROC>(device, deviceId, format, callback, instance, flags, WIM_DATA, true);
}

MMRESULT waveInPrepareHeader(HWAVEIN device, WAVEHDR* header, UINT) {
  return Prepare(Lookup<CWaveHandle>(device), header);
}

MMRESULT waveInUnprepareHeader(HWAVEIN device, WAVEHDR* header, UINT) {
  return Unprepare(Lookup<CWaveHandle>(device), header);
}

MMRESULT waveInAddBuffer(HWAVEIN device, WAVEHDR* header, UINT) { return Queue(Lookup<CWaveHandle>(device), header); }

MMRESULT waveInStart(HWAVEIN device) {
  CWaveHandle* handle = Lookup<CWaveHandle>(device);
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  return handle->device->Start() ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

MMRESULT waveInReset(HWAVEIN device) {
  CWaveHandle* handle = Lookup<CWaveHandle>(device);
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  handle->device->Stop();
  handle->queue->Reset();
  return MMSYSERR_NOERROR;
}

MMRESULT waveInClose(HWAVEIN device) { return CloseWave(device); }

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags) {
  return OpenWave<HWAVEOUT, WAVEOUTPROC>(device, deviceId, format, callback, instance, flags, WOM_DONE, false);
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT) {
  return Prepare(Lookup<CWaveHandle>(device), header);
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT) {
  return Unprepare(Lookup<CWaveHandle>(device), header);
}

MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT) { return Queue(Lookup<CWaveHandle>(device), header); }

MMRESULT waveOutReset(HWAVEOUT device) {
  CWaveHandle* handle = Lookup<CWaveHandle>(device);
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  handle->queue->Reset();
  return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device) { return CloseWave(device); }

MMRESULT mixerOpen(HMIXER* mixer, UINT deviceId, DWORD_PTR callback, DWORD_PTR, DWORD flags) {
  CMixerControls* controls = WaveBackend().Mixer();
  if (!mixer || deviceId != 0 || !controls) {
    return MMSYSERR_BADDEVICEID;
  }
  if (flags != CALLBACK_WINDOW && flags != CALLBACK_NULL) {
    return MMSYSERR_INVALFLAG;
  }
  auto handle = std::make_unique<CMixerHandle>();
  handle->controls = controls;
  HMIXER published = reinterpret_cast<HMIXER>(handle.get());
  if (flags == CALLBACK_WINDOW && callback) {
    auto window = reinterpret_cast<HWND>(callback);
    handle->subscription = controls->Subscribe([=](DWORD controlId) {
      PostMessage(window, MM_MIXM_CONTROL_CHANGE, reinterpret_cast<WPARAM>(published), controlId);
    });
  }
  *mixer = Publish<HMIXER>(handle.release());
  return MMSYSERR_NOERROR;
}

MMRESULT mixerClose(HMIXER mixer) {
  std::unique_ptr<CMixerHandle> handle = Withdraw<CMixerHandle>(mixer);
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  if (handle->subscription) {
    handle->controls->Unsubscribe(handle->subscription);
  }
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetLineInfo(HMIXER mixer, MIXERLINE* line) {
  CMixerHandle* handle = Lookup<CMixerHandle>(mixer);
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  DWORD lineId = line ? handle->controls->FindLine(line->dwComponentType) : 0;
  if (lineId == 0) {
    return MIXERR_INVALLINE;
  }
  line->dwLineID = lineId;
  return MMSYSERR_NOERROR;
}

MMRESULT mixerGetLineControls(HMIXER mixer, DWORD lineId, DWORD controlType, MIXERCONTROL* control) {
  CMixerHandle* handle = Lookup<CMixerHandle>(mixer);
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  if (!control || !handle->controls->FindControl(lineId, controlType, control)) {
    return MIXERR_INVALCONTROL;
  }
  return MMSYSERR_NOERROR;
}

namespace {

MIXERCONTROLDETAILS_UNSIGNED* SingleValue(const MIXERCONTROLDETAILS* details) {
  bool shaped = details && details->cChannels == 1 && details->cbDetails == sizeof(MIXERCONTROLDETAILS_UNSIGNED) &&
                details->paDetails;
  return shaped ? static_cast<MIXERCONTROLDETAILS_UNSIGNED*>(details->paDetails) : nullptr;
}

// Both directions address one channel of a 4-byte value by control id.
template <typename Access>
MMRESULT AccessControlValue(HMIXER mixer, const MIXERCONTROLDETAILS* details, Access access) {
  CMixerHandle* handle = Lookup<CMixerHandle>(mixer);
  if (!handle) {
    return MMSYSERR_INVALHANDLE;
  }
  MIXERCONTROLDETAILS_UNSIGNED* value = SingleValue(details);
  if (!value) {
    return MMSYSERR_INVALPARAM;
  }
  return access(*handle->controls, details->dwControlID, value) ? MMSYSERR_NOERROR : MIXERR_INVALCONTROL;
}

}  // namespace

MMRESULT mixerGetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details) {
  return AccessControlValue(mixer, details, [](CMixerControls& controls, DWORD id, MIXERCONTROLDETAILS_UNSIGNED* value) {
    return controls.GetValue(id, &value->dwValue);
  });
}

MMRESULT mixerSetControlDetails(HMIXER mixer, const MIXERCONTROLDETAILS* details) {
  return AccessControlValue(mixer, details, [](CMixerControls& controls, DWORD id, MIXERCONTROLDETAILS_UNSIGNED* value) {
    return controls.SetValue(id, value->dwValue);
  });
}
