#include "platform/pptcom/host_windows.h"

#include <atomic>

namespace PowerPoint {
namespace {

class CDetachedHostWindows : public IHostWindows {
 public:
  HWND CreateHostWindow(const std::wstring&, const std::wstring&, HWND) override {
    // Even values well above any real table index, so they never look like null.
    // Counted across hosts, so two hosts never hand out the same handle.
    static std::atomic<uint32_t> next{1};
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7F000000u + 2u * next.fetch_add(1)));
  }
  void DestroyHostWindow(HWND) override {}
};

}  // namespace

std::shared_ptr<IHostWindows> MakeDetachedHostWindows() { return std::make_shared<CDetachedHostWindows>(); }

}  // namespace PowerPoint
