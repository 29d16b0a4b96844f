// Asks tablets which version of the package they run: the expected package at the same
// or a higher version code finishes a tablet (7), anything else leaves it needing the
// package (2). Only replies from the command's own targets, carrying its session id, count.
#pragma once

#include "updatebus/command/app_cmd_base.h"

namespace assistantOrvane {

class CQueryAppVersionCmd : public CAppCmdBase {
 public:
  explicit CQueryAppVersionCmd(const AppCmdParam& param);
  ~CQueryAppVersionCmd() override;
  void OnCmdArrive(uint64_t sessionId, const std::string& uid, const char* text, int length) override;
};

// Whether a reported package is the expected one at the same or a higher version code.
bool IsUpToDate(const std::string& reportedName, const std::string& reportedCode, const ApkInfo& expected);

}  // namespace assistantOrvane
