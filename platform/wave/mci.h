// The media control strings the classroom tools send to play a WAV file:
//   open "<path>" alias <name> type waveaudio
//   play <name> from <ms> to <ms>
//   stop <name>
//   close <name>
// A file is read whole at open; play hands the segment to a wave output device
// of the file's format (opened at the first play and kept until close), after
// stopping what the alias was playing. Any thread; calls are serialised.
// Other commands, unknown aliases and unreadable files give an error code and
// change nothing.
#pragma once

#include <string>

#include "platform/wave/wave_types.h"

using MCIERROR = DWORD;

inline constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = 263;
inline constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = 261;
inline constexpr MCIERROR MCIERR_HARDWARE = 262;
inline constexpr MCIERROR MCIERR_MISSING_PARAMETER = 273;
inline constexpr MCIERROR MCIERR_FILE_NOT_FOUND = 275;
inline constexpr MCIERROR MCIERR_OUTOFRANGE = 282;
inline constexpr MCIERROR MCIERR_DUPLICATE_ALIAS = 289;

// returnString (returnLength characters) gets an empty answer when given; the
// callback window is not used.
MCIERROR mciSendStringW(const wchar_t* command, wchar_t* returnString, UINT returnLength, HWND callback);
