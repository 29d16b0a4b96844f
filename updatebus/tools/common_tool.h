// Small tools around a package: its identity from the packaging tool, its MD5, the
// folder of a path, the millisecond tick. The packaging tool is started with an argument
// vector, never through a shell, so a package path can never add arguments. Stateless
// apart from the tool's path; one per process.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assistantOrvane {

class CCommonTool {
 public:
  static CCommonTool* GetInstance();

  // True with the three values when the tool printed a badging line for the package.
  bool ExecCmd(const std::string& packagePath, std::string& packageName, std::string& versionName,
               std::string& versionCode);
  // True once the program started; output holds what it printed within the limits.
  bool ExecSysCmd(const std::vector<std::string>& arguments, std::string& output);
  std::string GetFileMd5(const std::string& path);
  std::string GetParentDirectory(const std::string& path);
  uint64_t GetCurrentTick();

  // The packaging tool to run: "aapt" beside the host program, else the one on PATH.
  std::string ToolPath() const;
  void SetToolPath(const std::string& path) { m_toolPath = path; }

 private:
  std::string m_toolPath;
};

// Finds package name, version code and version name in the tool's badging output.
bool ParseBadging(const std::string& output, std::string& packageName, std::string& versionName,
                  std::string& versionCode);

}  // namespace assistantOrvane
