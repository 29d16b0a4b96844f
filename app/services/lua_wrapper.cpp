#include "app/services/lua_wrapper.h"

#include "app/services/frame_services.h"

CLua_Wrapper::~CLua_Wrapper() { LuaManagerSlot::Get().UnregisterLuaEvents(this); }

void CLua_Wrapper::RegisterLuaEvent(const std::string& name) { LuaManagerSlot::Get().RegisterLuaEvent(name, this); }

void CLua_Wrapper::OnLuaEvent(const std::string&, const std::string&) {}
