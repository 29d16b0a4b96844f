// The hand-out of the tablet app to the classroom's tablets, as start-up sees
// it. The program's tablet-app updater reads the hand-out's progress from the
// update assistant library (Tandrel, beside the executable), which keeps the
// record of the hand-out under way; no download of the tablet app is ever due
// at start-up here, that belongs to the plug-in subsystem's updater. When the
// start-up was told a download is due, automatic update is off and devices are
// still being served, the progress is logged and its window shown.
// UI thread, during start-up.
#pragma once

#include <string>
#include <utility>

#include "app/services/tablet_app_updater.h"

namespace assistantOrvane::kyr {
class UpdateAssistantInterface;
}

class CTandrelTabletAppUpdater : public ITabletAppUpdater {
 public:
  // The library by its Windows name; a name without a folder is looked for beside the executable.
  explicit CTandrelTabletAppUpdater(std::wstring library = L"Tandrel.dll") : m_library(std::move(library)) {}
  bool IsDownloadNow() override { return false; }
  bool IsUpdateEnabled() override { return false; }
  // kNoUpdateAssistant when the library or its factory is missing.
  STabletDispatchProgress GetProgress() override;

 private:
  // Loaded at the first question and kept: the assistant lives as long as the process.
  assistantOrvane::kyr::UpdateAssistantInterface* Assistant();

  std::wstring m_library;
  bool m_loaded = false;
  assistantOrvane::kyr::UpdateAssistantInterface* m_assistant = nullptr;
};

// `downloadNow` is the updater's answer of the pending-update check.
void ShowTabletDispatch(bool downloadNow);
