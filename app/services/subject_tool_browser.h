// The browser of every subject tool of the local catalogue, laid over the
// presentation area left of the side panel; the side panel's subject-tool
// entry opens it. The subject-tool subsystem installs it at start-up; until
// then nothing opens. UI thread only.
#pragma once

#include "app/services/service_slot.h"

class ISubjectToolBrowser {
 public:
  virtual ~ISubjectToolBrowser() = default;
  virtual void Show() = 0;
};

namespace subject_tool_browser {

struct SNoSubjectToolBrowser : ISubjectToolBrowser {
  void Show() override {}
};

}  // namespace subject_tool_browser

using SubjectToolBrowserSlot = TServiceSlot<ISubjectToolBrowser, subject_tool_browser::SNoSubjectToolBrowser>;
