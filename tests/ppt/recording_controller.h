// A controller that records the operations it is asked for, shared by the
// manager's tests and its timing program. Every recorder made by one factory
// writes to the same log, whichever worker thread owns it.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ppt/manager/ppt_controller_manager.h"

namespace orva::test {

class CCallLog {
 public:
  void Add(std::string call) {
    std::lock_guard<std::mutex> held(m_lock);
    m_calls.push_back(std::move(call));
  }
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> held(m_lock);
    return m_calls;
  }
  void Clear() {
    std::lock_guard<std::mutex> held(m_lock);
    m_calls.clear();
  }
  // Makes the next Goto or SaveAndClose wait until Open is called, so commands pile up behind it.
  void HoldGoto() {
    std::lock_guard<std::mutex> held(m_lock);
    m_gateOpen = false;
  }
  void Open() {
    std::lock_guard<std::mutex> held(m_lock);
    m_gateOpen = true;
    m_gate.notify_all();
  }
  void WaitAtGate() {
    std::unique_lock<std::mutex> held(m_lock);
    m_gate.wait(held, [this] { return m_gateOpen; });
  }

 private:
  std::mutex m_lock;
  std::condition_variable m_gate;
  bool m_gateOpen = true;
  std::vector<std::string> m_calls;
};

class CRecordingController : public CPPTController {
 public:
  explicit CRecordingController(std::shared_ptr<CCallLog> log) : m_log(std::move(log)) {}
  PowerPoint::_Application GetApplication(PowerPoint::_Application& out) override {
    out = {};
    return out;
  }
  void initApp() override {}
  void RecreateApplication() override {}
  int IsPPTActive() override { return 1; }
  int CountOpenPresentations() override { return 1; }
  int IsPresentationFinal() override { return 0; }
  int Play(int fromCurrent) override { return Record("Play(" + std::to_string(fromCurrent) + ")"); }
  int Stop() override { return Record("Stop"); }
  int Next() override { return Record("Next"); }
  int Prev() override { return Record("Prev"); }
  int Goto(int index) override {
    m_log->WaitAtGate();
    return Record("Goto(" + std::to_string(index) + ")");
  }
  int GetSlideShowState() override { return 1; }
  int UndoUserActions(int count) override { return Record("UndoUserActions(" + std::to_string(count) + ")"); }
  int AddSlide() override { return Record("AddSlide"); }
  int Close(bool other) override { return Record(other ? "Close(other)" : "Close"); }
  bool QuitApplication() override { return Record("QuitApplication"); }
  int SaveAndClose(const wchar_t*, bool closeAfter, bool) override {
    Record("SaveAndClose begun");
    m_log->WaitAtGate();
    return Record(closeAfter ? "SaveAndClose(close)" : "SaveAndClose");
  }
  bool DeleteShape(int slideId, int shapeId) override {
    return Record("DeleteShape(" + std::to_string(slideId) + "," + std::to_string(shapeId) + ")");
  }

 private:
  int Record(std::string call) {
    m_log->Add(std::move(call));
    return 1;
  }
  std::shared_ptr<CCallLog> m_log;
};

class CRecordingFactory : public IPPTControllerFactory {
 public:
  std::unique_ptr<CPPTController> CreateController(int mode) override {
    std::lock_guard<std::mutex> held(m_lock);
    modes.push_back(mode);
    return std::make_unique<CRecordingController>(log);
  }
  std::vector<int> Modes() {
    std::lock_guard<std::mutex> held(m_lock);
    return modes;
  }
  std::shared_ptr<CCallLog> log = std::make_shared<CCallLog>();

 private:
  std::mutex m_lock;
  std::vector<int> modes;
};

}  // namespace orva::test
