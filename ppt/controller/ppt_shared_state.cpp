#include "ppt/controller/ppt_shared_state.h"

std::recursive_mutex g_csPPTController;
std::atomic<int> g_nPPTAction{PPTActionNone};
std::atomic<HWND> g_hPPTWnd{nullptr};
std::atomic<HWND> g_hPPTHostWnd{nullptr};
std::atomic<HWND> g_hSlideShowWnd{nullptr};
std::atomic<bool> g_bPPTEmbedded{false};
std::atomic<bool> g_bPPTStartFailed{false};
std::atomic<float> g_fOfficeVersion{0.0f};
std::atomic<DWORD> g_dwLastNewTick{0};
std::atomic<int> g_nShowSlideCount{0};
std::atomic<int> g_nShowSlideIndex{0};
std::atomic<bool> g_bStartupDocumentCreated{false};
std::atomic<bool> g_bOfficeDocumentCreated{false};
std::atomic<bool> g_bPPTMonitorArmed{false};

namespace {

std::mutex& GuidLock() {
  static std::mutex lock;
  return lock;
}

std::wstring& GuidValue() {
  static std::wstring guid;
  return guid;
}

struct SVersionBand {
  float below;
  int code;
};

constexpr SVersionBand kVersionBands[] = {
    {5.0f, 1001}, {10.0f, -1}, {12.0f, 0}, {13.0f, 1}, {14.5f, 2}, {16.0f, 3}, {18.0f, 4}, {1001.0f, 1000},
};

}  // namespace

std::wstring GetCurrentPresentationGuid() {
  std::lock_guard<std::mutex> lock(GuidLock());
  return GuidValue();
}

void SetCurrentPresentationGuid(const std::wstring& guid) {
  std::lock_guard<std::mutex> lock(GuidLock());
  GuidValue() = guid;
}

int GetOfficeVersionType() {
  const float version = g_fOfficeVersion.load();
  for (const SVersionBand& band : kVersionBands) {
    if (version < band.below) return band.code;
  }
  return 1001;
}
