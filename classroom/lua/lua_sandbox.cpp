/*
 * Builds a Lua state with a counting allocator and a counting hook, and calls registered host
 * functions in it. CallGlobal looks up a global, checks its C function against the registered list
 * and hands it to ProtectedCall, which starts a fresh instruction count and restores the stack. If
 * the state can't be created, m_state stays null and registration and calls do nothing.
 */
#include "classroom/lua/lua_sandbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/log/log.h"
#include "core/text/string_convert.h"

namespace {

// The hook runs every this many instructions: often enough to stop an endless
// loop at once, rarely enough to cost nothing in a host call.
constexpr int kHookEvery = 1000;

const luaL_Reg kSafeLibraries[] = {
    {"_G", luaopen_base},          {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table},
    {LUA_MATHLIBNAME, luaopen_math}, {LUA_UTF8LIBNAME, luaopen_utf8},
};

// Base functions that load code or files, steer the collector or write to the console.
const char* const kRemovedBaseFunctions[] = {"dofile", "loadfile", "load", "require", "collectgarbage", "print"};

// The hook receives only a lua_State, so the sandbox's address is kept in the state's extra space.
// It has to be stored before the hook is set.
CLuaSandbox*& SandboxOf(lua_State* state) { return *static_cast<CLuaSandbox**>(lua_getextraspace(state)); }

}  // namespace

CLuaSandbox::CLuaSandbox(SLuaSandboxLimits limits) : m_limits(limits) {
  m_state = lua_newstate(&CLuaSandbox::Allocate, this);
  if (m_state == nullptr) return;
  SandboxOf(m_state) = this;
  OpenSafeLibraries();
  lua_sethook(m_state, &CLuaSandbox::CountHook, LUA_MASKCOUNT, kHookEvery);
}

CLuaSandbox::~CLuaSandbox() {
  if (m_state != nullptr) lua_close(m_state);
}

void CLuaSandbox::OpenSafeLibraries() {
  for (const luaL_Reg& library : kSafeLibraries) {
    luaL_requiref(m_state, library.name, library.func, 1);
    // luaL_requiref leaves the module on the stack as well as setting the global.
    lua_pop(m_state, 1);
  }
  for (const char* name : kRemovedBaseFunctions) {
    lua_pushnil(m_state);
    lua_setglobal(m_state, name);
  }
}

void* CLuaSandbox::Allocate(void* self, void* block, size_t oldSize, size_t newSize) {
  auto* sandbox = static_cast<CLuaSandbox*>(self);
  // For a new block Lua passes a type tag in oldSize, not a size, so it must not be counted.
  const size_t held = block != nullptr ? oldSize : 0;
  if (newSize == 0) {
    std::free(block);
    sandbox->m_used -= held;
    return nullptr;
  }
  // Only growth is checked. With a limit of 4194304 and 4194000 in use, growing a block from 100
  // to 500 bytes needs 400 more and is refused; the old block stays valid.
  if (newSize > held && sandbox->m_used + (newSize - held) > sandbox->m_limits.memoryBytes) return nullptr;
  void* grown = std::realloc(block, newSize);
  if (grown == nullptr) return nullptr;
  sandbox->m_used = sandbox->m_used - held + newSize;
  return grown;
}

void CLuaSandbox::CountHook(lua_State* state, lua_Debug*) {
  CLuaSandbox* sandbox = SandboxOf(state);
  sandbox->m_executed += kHookEvery;
  // The count moves in steps of 1000, so a limit of 1000000 is exceeded at the 1001st hook.
  if (sandbox->m_executed > sandbox->m_limits.instructionsPerCall) luaL_error(state, "instruction limit reached");
}

void CLuaSandbox::AddHostFunction(const char* name, lua_CFunction function, void* context, int index) {
  if (m_state == nullptr) return;
  lua_pushlightuserdata(m_state, context);
  lua_pushinteger(m_state, index);
  lua_pushcclosure(m_state, function, 2);
  lua_setglobal(m_state, name);
  // Host functions may share one C function and differ only in their upvalues, so each pointer is
  // listed once.
  if (std::find(m_hostFunctions.begin(), m_hostFunctions.end(), function) == m_hostFunctions.end()) {
    m_hostFunctions.push_back(function);
  }
}

bool CLuaSandbox::CallGlobal(const std::string& name, const std::string& argument) {
  if (m_state == nullptr) return false;
  lua_getglobal(m_state, name.c_str());
  // An unknown name gives nil and a library function such as pairs is not in the list; both are
  // refused.
  if (!IsHostFunctionOnTop()) {
    lua_pop(m_state, 1);
    WriteLog(nullptr, kLogChannelLua, kLogModeDated, L"job refused: %s is no host function",
             Utf8ToWide(name).c_str());
    return false;
  }
  int arguments = 0;
  if (!argument.empty()) {
    lua_pushlstring(m_state, argument.data(), argument.size());
    arguments = 1;
  }
  return !ProtectedCall(arguments).has_value();
}

bool CLuaSandbox::IsHostFunctionOnTop() const {
  const lua_CFunction function = lua_tocfunction(m_state, -1);
  return function != nullptr &&
         std::find(m_hostFunctions.begin(), m_hostFunctions.end(), function) != m_hostFunctions.end();
}

std::optional<std::string> CLuaSandbox::ProtectedCall(int arguments) {
  // The height below the function: with one argument and a top of 2, base is 0.
  const int base = lua_gettop(m_state) - arguments - 1;
  m_executed = 0;
  std::optional<std::string> error;
  if (lua_pcall(m_state, arguments, 0, 0) != LUA_OK) {
    const char* text = lua_tostring(m_state, -1);
    // The text is copied before lua_settop pops the value that owns it.
    error = text != nullptr ? text : "error without a message";
  }
  lua_settop(m_state, base < 0 ? 0 : base);
  return error;
}
