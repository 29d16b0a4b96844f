#include "app/shell/classroom_host_slots.h"

#include "app/services/frame_services.h"
#include "app/services/kyr_check.h"
#include "app/services/routing_services.h"
#include "app/services/top_window_list.h"
#include "classroom/lua/lua_manager.h"
#include "classroom/plugin/cef_ipc_queue.h"
#include "classroom/plugin/kyr_check.h"
#include "classroom/plugin/top_window_list.h"

void InstallClassroomHostSlots() {
  CLua_Manager* lua = CLua_Manager::GetInstance();
  LuaManagerSlot::Install(lua);
  LuaCopyDataSlot::Install(lua);
  static CTopWindowList topWindows;
  TopWindowListSlot::Install(&topWindows);
  KyrCheckSlot::Install(KyrCheck::GetInstance());
  CefIpcQueueSlot::Install(CCefIpcQueue::GetInstance());
}
