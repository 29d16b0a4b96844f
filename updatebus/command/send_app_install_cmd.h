// Asks the tablets that received the package to install it: a reply with res 0, or a
// report of the expected package at the same or a higher version, finishes a tablet with
// success; any other res finishes it with -1004.
#pragma once

#include "updatebus/command/app_cmd_base.h"

namespace assistantOrvane {

class CSendAppInstallCmd : public CAppCmdBase {
 public:
  explicit CSendAppInstallCmd(const AppCmdParam& param);
  ~CSendAppInstallCmd() override;
  void OnCmdArrive(uint64_t sessionId, const std::string& uid, const char* text, int length) override;
};

}  // namespace assistantOrvane
