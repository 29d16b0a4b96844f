#include "app/frame/routing/classroom_plugin_ready.h"

#include "app/services/kyr_player.h"
#include "app/frame/routing/frame_toast.h"

namespace {

constexpr int kPluginNotReadyText = 123000;
constexpr DWORD kToastMs = 2000;

}  // namespace

bool ClassroomPluginReady() {
  bool askedForToast = false;
  if (KyrPlayerSlot::Get().GetUnzipStatus(askedForToast, false) == kUnzipReady) return true;
  if (askedForToast) ShowFrameToast(kPluginNotReadyText, kToastMs);
  return false;
}
