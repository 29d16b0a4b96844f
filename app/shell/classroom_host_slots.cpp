#include "app/shell/classroom_host_slots.h"

#include "app/services/frame_services.h"
#include "app/services/routing_services.h"
#include "classroom/lua/lua_manager.h"

void InstallClassroomHostSlots() {
  CLua_Manager* lua = CLua_Manager::GetInstance();
  LuaManagerSlot::Install(lua);
  LuaCopyDataSlot::Install(lua);
}
