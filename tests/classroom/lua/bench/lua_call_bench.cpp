// A host function called by name through the sandbox (its allocator, its
// instruction budget, the host-name check, the record it fills; the delivery
// to the window skipped) against a bare C function called with lua_pcall in a
// plain state, in one run. The ratio is what the sandbox costs a job; the goal
// is at most two.
#include <chrono>
#include <cstdio>
#include <string>

#include "classroom/lua/lua_host_functions.h"
#include "classroom/lua/lua_sandbox.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCalls = 2000000;

struct SNoDelivery : ILuaEventSink {
  void DeliverLuaEvent(const char*, LuaEventArgs&) override {}
};

int Bare(lua_State* state) {
  lua_pushvalue(state, 1);
  return 1;
}

double SandboxSeconds() {
  CLuaSandbox sandbox{SLuaSandboxLimits{}};
  SNoDelivery sink;
  RegisterLuaHostFunctions(sandbox, sink);
  const std::string page = "3";
  const auto start = Clock::now();
  for (int i = 0; i < kCalls; ++i) sandbox.CallGlobal("lua_PlayChangePage", page);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double PlainSeconds() {
  lua_State* state = luaL_newstate();
  luaL_openlibs(state);
  lua_register(state, "lua_PlayChangePage", &Bare);
  const auto start = Clock::now();
  for (int i = 0; i < kCalls; ++i) {
    lua_getglobal(state, "lua_PlayChangePage");
    lua_pushstring(state, "3");
    lua_pcall(state, 1, 0, 0);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  lua_close(state);
  return seconds;
}

}  // namespace

int main() {
  const double plain = PlainSeconds();
  const double sandboxed = SandboxSeconds();
  std::printf("plain state:  %.1f ns a call\n", plain * 1e9 / kCalls);
  std::printf("sandbox:      %.1f ns a call\n", sandboxed * 1e9 / kCalls);
  std::printf("ratio:        %.2f (goal at most 2)\n", sandboxed / plain);
  return 0;
}
