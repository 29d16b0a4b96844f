// The presentation host as the phone handlers reach it, with one controller
// per calling thread on the in-memory host, as the controller manager keeps
// them; the manager's posted commands answer as queued.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "ppt/com/ppt_com_controller.h"
#include "remote/processor/phone_neighbours.h"

namespace orva::test {

struct SPerThreadHost : IPhonePresentationHost {
  CPPTController* Controller() override {
    std::lock_guard lock(m_lock);
    auto& controller = m_controllers[std::this_thread::get_id()];
    if (!controller) controller = std::make_unique<CPPTComController>();
    return controller.get();
  }
  bool SyncPPTInfo(bool) override { return true; }
  bool ObtainVideoList() override { return true; }
  bool PostShownNotesCommand() override { return true; }
  bool CheckPresentationState() override { return true; }

 private:
  std::mutex m_lock;
  std::map<std::thread::id, std::unique_ptr<CPPTComController>> m_controllers;
};

}  // namespace orva::test
