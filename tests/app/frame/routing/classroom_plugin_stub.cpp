/*
 * Keeps one static plug-in host whose answers a test sets before it is installed, so the host
 * outlives the test that chose them.
 */
#include "tests/app/frame/routing/classroom_plugin_stub.h"

#include "account/services/kyr_player.h"

namespace orva::test {
namespace {

struct SPluginHost : IKyrPlayer {
  void OnStart(const CByteStream&) override {}
  void CallMethod(const std::string&, const std::string&) override {}
  int GetUnzipStatus(bool& askToast, bool) override {
    askToast = toast;
    return status;
  }
  int status = kUnzipReady;
  bool toast = false;
};

SPluginHost& Host() {
  static SPluginHost host;
  return host;
}

}  // namespace

// The header repeats the number to stay free of the account-side interface; should the two drift
// apart, the build stops here.
static_assert(kClassroomPluginReady == kUnzipReady);

void SetClassroomPluginStatus(int status, bool toast) {
  Host().status = status;
  Host().toast = toast;
  InstallKyrPlayer(&Host());
}

void ResetClassroomPlugin() { InstallKyrPlayer(nullptr); }

}  // namespace orva::test
