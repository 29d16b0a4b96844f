#include "app/services/lua_wrapper.h"

#include <cstring>

#include "app/services/frame_services.h"

CLua_Wrapper::~CLua_Wrapper() { LuaManagerSlot::Get().UnregisterLuaEvents(this); }

void CLua_Wrapper::RegisterLuaEvent(const std::string& name) { LuaManagerSlot::Get().RegisterLuaEvent(name, this); }

bool CLua_Wrapper::OnLuaEvent(void* args) {
  const auto* record = static_cast<const LuaEventArgs*>(args);
  if (record == nullptr) return true;
  const std::string name(record->name, strnlen(record->name, sizeof(record->name)));
  const std::string argument(record->argument, strnlen(record->argument, sizeof(record->argument)));
  OnLuaEvent(name, argument);
  return true;
}

void CLua_Wrapper::OnLuaEvent(const std::string&, const std::string&) {}
