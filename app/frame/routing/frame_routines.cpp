#include "app/frame/routing/frame_routines.h"

#include "core/log/log.h"

namespace {

void LogAbsent(const wchar_t* call, const std::wstring& argument) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Frame routine absent: %s(%s)", call, argument.c_str());
}

}  // namespace

void IFrameRoutines::StartCubeshow(const std::wstring& folder) { LogAbsent(L"StartCubeshow", folder); }
