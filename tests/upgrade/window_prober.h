// Reads another process's toolkit window through its probing answers:
// the painted picture and the controls, by name.
#pragma once

#include <filesystem>
#include <string>

#include <json/json.h>

#include "platform/win/win_types.h"

namespace orva::test {

struct WindowView {
  std::string png;
  Json::Value controls;  // array in tree order
  bool ok = false;
  DWORD error = 0;  // of the request, when it was not delivered

  // The first control of that name (null value when none).
  Json::Value Control(const std::string& name) const;
  // Every control of that name, in tree order.
  std::vector<Json::Value> All(const std::string& name) const;
  std::string Text(const std::string& name) const { return Control(name)["text"].asString(); }
  bool Visible(const std::string& name) const { return Control(name)["visible"].asBool(); }
};

class CWindowProber {
 public:
  CWindowProber();
  ~CWindowProber();
  WindowView Probe(HWND window);

 private:
  HWND m_reply = nullptr;
};

// Mouse move, press and release at the centre of a control's rectangle.
void ClickControl(HWND window, const Json::Value& control);

}  // namespace orva::test
