// What the office controller's tests share: a program folder of their own with
// the wrapper library where the layout asks, the run's shared headless office
// (or, for shows, an office of the test's own on the display), a recording
// main window on the test thread, and a watchdog. An office that dies during
// a test is started again and the test runs once more; a second death fails
// it. The shared office can stop answering on a loaded machine: a test still
// running long after any test needs ends that office, starts it again, and runs
// once more against it; a second hang fails the test, so a hung office can
// neither stretch a run nor pass for a skip.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/events/event_delegate.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "ppt/office/office_messages.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "tests/platform/win/scripted_window.h"
#include "tests/support/test_watchdog.h"

namespace orva::test {

namespace fs = std::filesystem;

// One slide record of the show (WM_COMMAND 0x90003), as the frame reads it.
struct SShownSlide {
  int32_t position = 0;
  std::vector<std::pair<std::wstring, std::vector<int32_t>>> entries;
  int32_t terminator = -1;
  int32_t Number() const { return position & 0xFFFF; }
  int32_t Count() const { return position >> 16; }
};

// Event 1003 as the frame's handler sees it.
struct SOperation {
  int code = 0;
  intptr_t value = 0;  // code 8: the slide number
  int32_t folderWord = -1;  // code 3: the stream's fields
  std::wstring folder;
  std::wstring fileName;
};

class OfficeControllerTest : public ::testing::Test {
 protected:
  OfficeControllerTest();
  ~OfficeControllerTest() override;
  void SetUp() override;
  void TearDown() override;

  // Places the built library under the program folder ("Deckedit" or "bin").
  void PlaceLibrary(const char* folder);
  void RemoveHome();
  // The manager the controllers report to; made once the library is placed.
  void MakeManager();
  // A controller made the way the manager makes them (host mode 1 unless asked).
  CPPTRedErezadController& MakeController(int hostMode = 1);
  CPPTRedErezadController& Office() { return dynamic_cast<CPPTRedErezadController&>(*m_controller); }
  // Serves the test thread's messages until done holds (at most a generous while).
  bool PumpUntil(const std::function<bool()>& done);
  // The document the controller made or opened.
  UNO::IUNOUIDocument* CurrentDocument();
  // Runs the office's own command in the current document's frame, as its menu would.
  void DispatchInOffice(const wchar_t* command);

  // WM_COMMAND values by command; 2032 and 2033 by message, with their wParam.
  std::vector<LPARAM> Commands(WPARAM command);
  std::vector<SShownSlide> ShownSlides();
  std::vector<SOperation> Operations();
  const std::filesystem::path& Home() const { return m_home; }
  std::wstring HomeFile(const std::string& name) const;

  std::unique_ptr<CPPTControllerManager> m_manager;
  std::unique_ptr<CPPTController> m_controller;
  HWND m_mainWindow = nullptr;
  // An office of the test's own: on the display, not headless; none attached.
  bool m_ownOffice = false;
  // The test kills the office itself: its death is no fault of the run.
  bool m_officeKilled = false;

 private:
  bool OnOperation(SEventRecord* record);
  bool OfficeDied();

  std::filesystem::path m_home;
  std::unique_ptr<orva::test::CTestWatchdog> m_watchdog;
  std::mutex m_lock;
  std::map<WPARAM, std::vector<LPARAM>> m_commands;
  std::vector<SShownSlide> m_shownSlides;
  std::vector<SOperation> m_operations;
  WindowHandler m_mainHandler;
};

// The same with the library in Deckedit and a new document the controller made.
class OfficeDocumentTest : public OfficeControllerTest {
 protected:
  void SetUp() override;
};

// Owns a wrapper the caller must Release.
template <class T>
struct Held {
  explicit Held(T* wrapper) : pointer(wrapper) {}
  ~Held() {
    if (pointer != nullptr) pointer->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  T* operator->() const { return pointer; }
  T* pointer;
};

// The document an office controller made or opened.
UNO::IUNOUIDocument* CurrentDocumentOf(CPPTController& controller);

// A small real PNG file.
void WritePicture(const std::filesystem::path& path);

}  // namespace orva::test
