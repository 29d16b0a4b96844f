#include "classroom/lua/lua_host_functions.h"

#include <algorithm>
#include <cstring>

#include "classroom/lua/lua_sandbox.h"
#include "core/log/log.h"

namespace {

constexpr SLuaHostFunction kHostFunctions[] = {
    {"lua_PlayPPT", false},         {"lua_StartSyncCourse", true}, {"lua_PlayChangePage", true},
    {"lua_PlayNextPage", false},    {"lua_PlayPlayPrePage", false}, {"lua_OverPlayPPT", false},
    {"lua_PlaySubjectTool", true},  {"lua_ShowPanel", true},        {"lua_ClosePanel", false},
    {"lua_ClearPanel", false},      {"lua_BrushPanel", true},
};

// Upvalue 1 is the sink, upvalue 2 the entry's index. Only the argument's
// conversion may raise a Lua error, so it comes before anything that a jump
// out of this function could leave half done.
int RaiseHostEvent(lua_State* state) {
  auto* sink = static_cast<ILuaEventSink*>(lua_touserdata(state, lua_upvalueindex(1)));
  const SLuaHostFunction& function = kHostFunctions[lua_tointeger(state, lua_upvalueindex(2))];
  size_t length = 0;
  const char* argument = nullptr;
  if (function.takesArgument) {
    argument = lua_tolstring(state, 1, &length);
    if (argument == nullptr) return 0;  // no argument, or one that is no text or number
    if (length >= LuaEventArgs::kArgumentBytes) {
      WriteLog(nullptr, kLogChannelLua, kLogModeDated, L"event refused: argument of %d bytes",
               static_cast<int>(length));
      return 0;
    }
  }
  // Only the texts and their terminators are written: the record is read up to them.
  LuaEventArgs args;
  const size_t nameLength = std::min(std::strlen(function.name), sizeof(args.name) - 1);
  std::memcpy(args.name, function.name, nameLength);
  args.name[nameLength] = '\0';
  if (argument != nullptr) std::memcpy(args.argument, argument, length);
  args.argument[length] = '\0';
  sink->DeliverLuaEvent(function.name, args);
  if (!function.takesArgument) return 0;
  lua_pushvalue(state, 1);
  return 1;
}

}  // namespace

std::span<const SLuaHostFunction> LuaHostFunctions() { return kHostFunctions; }

void RegisterLuaHostFunctions(CLuaSandbox& sandbox, ILuaEventSink& sink) {
  for (size_t index = 0; index < std::size(kHostFunctions); ++index) {
    sandbox.AddHostFunction(kHostFunctions[index].name, &RaiseHostEvent, &sink, static_cast<int>(index));
  }
}
