// What every office-suite controller of the process shares: the library's
// application object, the document the program made or opened, and the show's
// document.
//
// The start-up values (library, application, flags, main window) are read and
// written under the controller call lock (g_csPPTController). The document
// identities below are also read by callbacks that must not wait for that lock
// (the office calls them while it may be blocked on a worker that holds it), so
// they sit behind a short lock of their own that is never held across a call
// into the office.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/win_types.h"
#include "unowrap/uno_application.h"

class CPPTControllerManager;

class SOfficeState {
 public:
  HMODULE library = nullptr;
  UNO::IUNOApplication* application = nullptr;
  // Both also read by the office's callbacks, off the call lock.
  std::atomic<bool> officeProcessStarted{false};
  // One flag per document slide, true when it takes part in the show; built at show start.
  std::vector<bool> slidesInShow;
  int showSlideOffset = 0;
  std::atomic<HWND> mainWindow{nullptr};
  // Set once a controller attached the office; later controllers skip start-up.
  bool hostStarted = false;
  bool hostStarting = false;
  // The office the library started reported its end (another office may still run).
  std::atomic<bool> officeEnded{false};
  // The 1-based slide the editor last reported selected.
  int selectedSlide = 0;
  // The manager that receives show marks and queued commands; the program's
  // own (GetInstance) when none is set (OfficeManager).
  CPPTControllerManager* manager = nullptr;
  // The editor program's frame window in host mode 2; found at its start.
  HWND editorFrame = nullptr;

  // The document slide that the show's slide at showIndex is, skipping the
  // slides the show leaves out; showIndex itself before a show was seen.
  int DocumentIndexOfShown(int showIndex) const;

  std::wstring CurrentKey() const;
  void SetCurrentKey(const std::wstring& key);
  UNO::IUNOUIDocument* Playing() const;
  void SetPlaying(UNO::IUNOUIDocument* document);
  void SetClosingByProgram(bool closing);
  // Reads and clears the mark that the program itself closes its document.
  bool TakeClosingByProgram();
  // A closed document's wrapper is gone: the show forgets it when it was its document.
  void ForgetClosed(const std::wstring& key);
  // The documents the program opened beside its own, each in an office window of its own.
  std::vector<std::wstring> SideKeys() const;
  void AddSideKey(const std::wstring& key);

 private:
  mutable std::mutex m_lock;
  std::wstring m_currentKey;
  UNO::IUNOUIDocument* m_playing = nullptr;
  std::wstring m_playingKey;
  std::vector<std::wstring> m_sideKeys;
  bool m_closingByProgram = false;
};

SOfficeState& OfficeState();
// The manager that receives the office controller's show marks and commands;
// null when none was made.
CPPTControllerManager* OfficeManager();
