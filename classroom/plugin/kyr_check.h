// KyrCheck: whether the interactive-classroom platform is installed here. The
// check loads the platform's check library from the program folder and hands
// it KyrCheckFun, which the platform calls on its own thread whenever it
// answers; a marker file in the settings folder also counts. Either makes the
// main frame load the classroom plug-in (UI command 214) and lets the phones
// learn of the plug-in's tools. Presence never goes back during a run.
//
// Threads: Run on the start-up threads, KyrCheckFun on the library's; the
// fields are guarded, the frame is reached only by posting.
#pragma once

#include <mutex>
#include <string>

#include "app/services/kyr_check.h"
#include "platform/win/win_types.h"

class KyrCheck : public IKyrCheck {
 public:
  static KyrCheck* GetInstance();

  // Loads the check library and the marker file; IsLoaded tells whether the library loaded.
  void Run() override;
  bool IsLoaded() const;
  bool IsPresent() const;
  // The classroom server's address of the platform's last answer that named one.
  std::string GetServerIp() const;

  // The platform's answer, on whatever thread it comes.
  void OnAnswer(const char* text);

 private:
  KyrCheck() = default;
  void MarkPresent();

  mutable std::mutex m_lock;
  bool m_present = false;
  bool m_toldPhones = false;
  std::string m_serverIp;
  HMODULE m_library = nullptr;
};

KyrCheck* GetKyrCheck();
// The callback the check library answers through.
void KyrCheckFun(const char* text);
