// What the job queues' tests share: a presentation controller whose exports
// write real slide files and whose packs report through the frame window, a
// real window of the test thread that does what the frame does with messages
// 1624 and 1725, and delegates that record what reached them.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/events/event_delegate.h"
#include "core/text/program_paths.h"
#include "platform/win/window.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "ppt/pack/pack_progress.h"
#include "remote/jobs/ppt_pack.h"
#include "remote/jobs/slide_image_exporter.h"
#include "tests/support/procedure_window.h"
#include "tests/support/program_folder.h"
#include "tests/support/window_pump.h"

namespace orva::test {

// What every controller of the test's manager shares, whichever worker owns it.
// The manager lives for the whole test program, so the script is the program's.
struct SJobScript {
  void Reset() {
    std::lock_guard held(lock);
    calls.clear();
    slides = 4;
    exportFails = exportsHeld = meetUnpack = false;
    packsInside = unpacksInside = 0;
  }
  std::mutex lock;
  std::condition_variable changed;
  std::vector<std::wstring> calls;
  int slides = 4;
  bool exportFails = false;
  bool exportsHeld = false;  // exports wait until released
  int packsInside = 0;
  int unpacksInside = 0;
  bool meetUnpack = false;  // a pack waits until an unpack runs beside it, and the other way round

  void Record(std::wstring call) {
    std::lock_guard held(lock);
    calls.push_back(std::move(call));
    changed.notify_all();
  }
  std::vector<std::wstring> Calls() {
    std::lock_guard held(lock);
    return calls;
  }
  void Release() {
    std::lock_guard held(lock);
    exportsHeld = false;
    changed.notify_all();
  }
  void WaitWhileHeld() {
    std::unique_lock held(lock);
    changed.wait(held, [this] { return !exportsHeld; });
  }
  // True when the other kind came in while this one waited.
  bool Meet(int& mine, const int& other) {
    std::unique_lock held(lock);
    ++mine;
    changed.notify_all();
    return changed.wait_for(held, std::chrono::seconds(30), [&] { return other > 0; });
  }
};

inline SJobScript& JobScript() {
  static SJobScript script;
  return script;
}

class CJobController : public CPPTController {
 public:
  PowerPoint::_Application GetApplication(PowerPoint::_Application& out) override { return out = {}; }
  void initApp() override {}
  void RecreateApplication() override {}

  int ExportToImages(const wchar_t* file, const wchar_t* folder, const wchar_t* extension, const std::atomic<bool>*,
                     int* count, int first, int last, int known, int, int) override {
    m_script.Record(std::wstring(L"file ") + file + L" " + std::to_wstring(first) + L" " + std::to_wstring(last) +
                     L" " + std::to_wstring(known));
    m_script.WaitWhileHeld();
    if (m_script.exportFails) return 0;
    *count = 0;
    for (int slide = known + 1; slide <= m_script.slides; ++slide, ++*count) Write(folder, slide, extension);
    return 1;
  }
  int ExportToImages(const wchar_t* folder, const wchar_t* extension, int first, int last, int, int,
                     const std::atomic<bool>*) override {
    m_script.Record(L"current " + std::to_wstring(first) + L" " + std::to_wstring(last));
    for (int slide = first; slide <= last; ++slide) Write(folder, slide, extension);
    return 1;
  }
  int PackAllResource(HWND window, PackJob* job, const wchar_t* path) override {
    ReportPackProgress(window, *job, kPackStateCounted);
    const bool met = !m_script.meetUnpack || m_script.Meet(m_script.packsInside, m_script.unpacksInside);
    m_script.Record(std::wstring(L"pack ") + path);
    return met ? 7 : -7;
  }
  int UnPackAllResource(HWND window, PackJob* job, const wchar_t* path) override {
    ReportPackProgress(window, *job, kPackStateCounted);
    const bool met = !m_script.meetUnpack || m_script.Meet(m_script.unpacksInside, m_script.packsInside);
    m_script.Record(std::wstring(L"unpack ") + path);
    return met ? 9 : -9;
  }

 private:
  static void Write(const wchar_t* folder, int slide, const wchar_t* extension) {
    std::ofstream(ToFsPath(JoinPath(folder, L"Slide_" + std::to_wstring(slide) + L"." + extension))) << slide;
  }
  SJobScript& m_script = JobScript();
};

class CJobControllerFactory : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int) override { return std::make_unique<CJobController>(); }
};

// A delegate that hands what it receives to a function of the test.
class CCallDelegate : public CEventDelegateBase {
 public:
  CCallDelegate(void* owner, std::function<void(void*)> call) : CEventDelegateBase(owner), m_call(std::move(call)) {}
  CEventDelegateBase* Copy() const override { return new CCallDelegate(*this); }
  bool Invoke(void* argument) override {
    m_call(argument);
    return true;
  }

 private:
  std::function<void(void*)> m_call;
};

// What the frame does with 1624 and 1725, for a window of the test thread.
inline LRESULT FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kSlideImageResultMessage) {
    DeliverSlideImageResult(wParam, lParam);
    return 0;
  }
  if (message == kPackProgressMessage) {
    DeliverPackMessage(wParam);
    return 0;
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class JobQueueTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    JobScript().Reset();
    CPPTControllerManager::SetDefaultFactory(std::make_shared<CJobControllerFactory>());
    ASSERT_NE(CPPTControllerManager::GetInstance(), nullptr);
    CSlideImageExporter::GetInstance()->SetMainWindow(frame.Window());
    CPPTPack::GetInstance()->SetMainWindow(frame.Window());
  }
  void TearDown() override {
    g_bPPTEmbedded = false;
    ProgramFolderTest::TearDown();
  }
  SJobScript& Script() { return JobScript(); }
  std::wstring SlideFolder(const std::wstring& name) const {
    return JoinPath(FromFsPath(Home()), L"Cache/PPTSlides/" + name);
  }

  CProcedureWindow frame{L"JobQueueFrame", &FrameProcedure};
};

}  // namespace orva::test
