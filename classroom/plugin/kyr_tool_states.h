// The classroom plug-in's own tools as the host mirrors them to the phones:
// the plug-in's reports of a tool's state and of a command's result become the
// bridge's pushes and the tool state kept for late phones; the plug-in asks
// for tool descriptions from the local player's catalogue and tells how many
// tools its tool box enables. Reports come on the plug-in's threads; the
// bridge's flags are atomic and the catalogue reads under its own lock.
#pragma once

#include <mutex>
#include <string>
#include <vector>

class CMobileInteractClass;

// {"business_id", "state", "extra"}: a tool opened, running, ended or closed.
void NotifyKyrToolState(const char* parameters, CMobileInteractClass& bridge);
// {"is_success", "business_id", "cmd_id", "value", "reason"}: the result of a command the phones gave.
void NotifyKyrCommandResult(const char* parameters, CMobileInteractClass& bridge);
// {"enable_toolbox_num": n}: event 1039 with n is broadcast.
void NotifyKyrToolboxChange(const char* parameters);

// The player's tool catalogue, read at most once.
class CKyrToolCatalogue {
 public:
  static CKyrToolCatalogue& Instance();  // the player configuration folder's tool.json
  explicit CKyrToolCatalogue(std::wstring file);

  // False when the file could not be read; the first call only reads it.
  bool Load();
  // {"tool_key": [keys]} answered as the styled {"tool": [elements]}, the JSON null without a match.
  std::string Information(const char* parameters);

 private:
  struct STool {
    std::wstring key;
    std::string element;  // the element's JSON text
  };
  bool LoadLocked();

  std::mutex m_lock;
  std::wstring m_file;
  bool m_read = false;
  bool m_loaded = false;
  std::vector<STool> m_tools;
};
