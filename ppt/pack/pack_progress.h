// Progress of a pack or unpack job, told to the queue's window with message
// 1725 while the controller holds the call lock. The window's thread may be
// the one waiting for that lock; so the message is sent with a bound, and a
// window that does not answer in time misses that report instead of
// hanging both threads.
#pragma once

#include <string>

#include "platform/win/win_types.h"
#include "ppt/pack/pack_job.h"

inline constexpr UINT kPackProgressTimeoutMs = 5000;

void ReportPackProgress(HWND notify, PackJob& job, int state);

// One line of a pack's or an unpack's log, with at most one path (cut as the
// host's path buffers cut it) and one number after it.
void LogPackLine(const wchar_t* format, const std::wstring& text = std::wstring(), int number = 0);
void LogPackNumber(const wchar_t* format, int number);

// The cloud cache folder, and the folder below it that packs and unpacks work in ("PPTTemp").
std::wstring PackCloudFolder();
std::wstring PackWorkFolder();
