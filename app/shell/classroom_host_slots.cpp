#include "app/shell/classroom_host_slots.h"

#include "app/services/frame_services.h"
#include "app/services/kyr_check.h"
#include "app/services/kyr_player.h"
#include "app/services/owners/plug_in_services.h"
#include "account/client/zv_cloud_user.h"
#include "app/services/routing_services.h"
#include "app/services/top_window_list.h"
#include "classroom/lua/lua_manager.h"
#include "classroom/plugin/kyr_apk_updater.h"
#include "classroom/plugin/cef_ipc_queue.h"
#include "classroom/plugin/kyr_check.h"
#include "classroom/plugin/kyr_player.h"
#include "classroom/plugin/top_window_list.h"
#include "classroom/vr/panovue_client.h"

namespace {

// The frame's plug-in commands: the library loaded, its language set, a lesson started with the session's data.
struct SPlugInServices : IPlugInServices {
  bool LoadKyrSdk() override { return CKyrPlayer::GetInstance()->LoadSdk(); }
  void SetKyrLanguageCode() override { CKyrPlayer::GetInstance()->SetLanguageCode(); }
  void StartKyrPlayer() override { GetCloudUserService()->StartKyrPlayer(); }
};

}  // namespace

void InstallClassroomHostSlots() {
  CLua_Manager* lua = CLua_Manager::GetInstance();
  LuaManagerSlot::Install(lua);
  LuaCopyDataSlot::Install(lua);
  static CTopWindowList topWindows;
  TopWindowListSlot::Install(&topWindows);
  KyrCheckSlot::Install(KyrCheck::GetInstance());
  CefIpcQueueSlot::Install(CCefIpcQueue::GetInstance());
  KyrPlayerSlot::Install(CKyrPlayer::GetInstance());
  // The phones' side reaches the same host; the host lives until exit, so the pointer owns nothing.
  KyrPlayerHost::Install(std::shared_ptr<IKyrPlayerHost>(std::shared_ptr<void>(), CKyrPlayer::GetInstance()));
  // Start-up asks it before the frame exists, the frame again while it makes its window.
  TabletAppUpdaterSlot::Install(CKyrApkUpdater::GetInstance());
  KyrApkUpdaterSlot::Install(CKyrApkUpdater::GetInstance());
  PanovueClientSlot::Install(CPanovueClient::GetInstance());
  static SPlugInServices plugIn;
  PlugInServicesSlot::Install(&plugIn);
}
