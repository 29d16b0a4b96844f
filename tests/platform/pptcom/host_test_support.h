// A host per test, and a sink that records the application events it gets:
// which event, on which thread, and what the test asked it to do meanwhile.
#pragma once

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/pptcom/application.h"
#include "platform/pptcom/presentation_host.h"
#include "platform/win/utf8.h"
#include "tests/support/program_folder.h"

namespace orva::test {

class CRecordingSink : public IDispatch {
 public:
  struct Event {
    DISPID dispid;
    std::thread::id thread;
    std::vector<VARIANT> args;
  };

  HRESULT Invoke(DISPID dispid, WORD, std::vector<VARIANT>& args, VARIANT*) override {
    {
      std::lock_guard lock(m_mutex);
      m_events.push_back({dispid, std::this_thread::get_id(), args});
    }
    if (m_reaction) m_reaction(dispid, args);
    return S_OK;
  }

  // Runs inside each event, on the host's thread.
  void React(std::function<void(DISPID, std::vector<VARIANT>&)> reaction) { m_reaction = std::move(reaction); }

  std::vector<Event> Events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
  }
  std::vector<DISPID> Dispids() const {
    std::vector<DISPID> ids;
    for (const auto& event : Events()) ids.push_back(event.dispid);
    return ids;
  }
  void Clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<Event> m_events;
  std::function<void(DISPID, std::vector<VARIANT>&)> m_reaction;
};

class PresentationHostTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    host = PowerPoint::CPresentationHost::Create();
    app = host->Application();
    sink = std::make_shared<CRecordingSink>();
    app.FindConnectionPoint(PowerPoint::IID_EApplication).Advise(sink);
  }

  std::wstring PathIn(const std::string& name) const { return orva::win::FromUtf8((Root() / name).string()); }

  std::shared_ptr<PowerPoint::CPresentationHost> host;
  PowerPoint::_Application app;
  std::shared_ptr<CRecordingSink> sink;
};

}  // namespace orva::test
