// CLua_Wrapper: the Lua-aware base of the main frame. It registers the script
// events its owner wants with the Lua host, which delivers them to OnLuaEvent
// on the UI thread; every registration goes when the wrapper is destroyed, so
// the host never calls a receiver that is gone.
#pragma once

#include <string>

class CLua_Wrapper {
 public:
  CLua_Wrapper() = default;
  CLua_Wrapper(const CLua_Wrapper&) = delete;
  CLua_Wrapper& operator=(const CLua_Wrapper&) = delete;
  virtual ~CLua_Wrapper();

  void RegisterLuaEvent(const std::string& name);
  virtual void OnLuaEvent(const std::string& name, const std::string& argument);
};
