// Waveform input, output and mixer calls with the Win32 names and contracts the
// audio line relies on: open a device on the wave mapper, prepare headers, hand
// buffers over, start, reset, unprepare, close; and the first mixer's controls.
//
// Threads: every device callback runs on the device's own completion thread,
// never inside the backend's audio context, so a callback may hand the buffer
// straight back (waveInAddBuffer) or retire it (waveOutUnprepareHeader). Close
// returns only after the last callback of the device has returned; a callback
// must therefore not close its own device.
//
// What stands behind the calls is chosen once per process (wave_backend.h).
#pragma once

#include "platform/wave/wave_types.h"

MMRESULT waveInOpen(HWAVEIN* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                    DWORD_PTR instance, DWORD flags);
MMRESULT waveInPrepareHeader(HWAVEIN device, WAVEHDR* header, UINT headerSize);
MMRESULT waveInUnprepareHeader(HWAVEIN device, WAVEHDR* header, UINT headerSize);
MMRESULT waveInAddBuffer(HWAVEIN device, WAVEHDR* header, UINT headerSize);
MMRESULT waveInStart(HWAVEIN device);
MMRESULT waveInReset(HWAVEIN device);
MMRESULT waveInClose(HWAVEIN device);

MMRESULT waveOutOpen(HWAVEOUT* device, UINT deviceId, const WAVEFORMATEX* format, DWORD_PTR callback,
                     DWORD_PTR instance, DWORD flags);
MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, UINT headerSize);
MMRESULT waveOutReset(HWAVEOUT device);
MMRESULT waveOutClose(HWAVEOUT device);

// Only device 0 exists, and only where the backend has a mixer. With
// CALLBACK_WINDOW, every control change is posted to the window as
// MM_MIXM_CONTROL_CHANGE (wParam the mixer, lParam the control id), so it is
// handled on the window's thread.
MMRESULT mixerOpen(HMIXER* mixer, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
MMRESULT mixerClose(HMIXER mixer);
// Finds the line of line->dwComponentType and fills in its id.
MMRESULT mixerGetLineInfo(HMIXER mixer, MIXERLINE* line);
// Finds the one control of controlType on the line and fills in id and bounds.
MMRESULT mixerGetLineControls(HMIXER mixer, DWORD lineId, DWORD controlType, MIXERCONTROL* control);
MMRESULT mixerGetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details);
MMRESULT mixerSetControlDetails(HMIXER mixer, const MIXERCONTROLDETAILS* details);
