// The worker of a local import: it walks its own copy of the files chosen,
// tells the panel after each one (a paced progress the teacher can follow),
// files them into the import lists and tells the panel when it is done. One
// import runs at a time; a second is refused while one runs. The panel
// takes the lists only after the worker's last message, when the worker is
// joined; a run still going at exit is stopped and joined.
#pragma once

#include <array>
#include <atomic>
#include <thread>
#include <vector>

#include "app/settings/local_resource_entry.h"
#include "platform/win/win_types.h"
#include "resource/listbar/local_catalogue.h"

// Posted by the worker to the panel: one file done, and all done.
inline constexpr UINT kImportStepMessage = 1084;
inline constexpr UINT kImportDoneMessage = 1085;
// Posted by the panel to itself: the import button's click opens the file
// dialog once the click is over, since the import replaces the view that
// holds the button.
inline constexpr UINT kOpenImportDialogMessage = 1087;

using ImportLists = std::array<std::vector<SLocalResourceEntry>, kLocalCategoryKeys>;

struct SImportJob {
  std::vector<SLocalResourceEntry> files;
  // Files go into the list of their own category (entry type − 51), else all into list 0.
  bool sortByType = false;
  // Only VR packs are kept.
  bool vrOnly = false;
  HWND panel = nullptr;
};

class CLocalImportRun {
 public:
  ~CLocalImportRun();
  // False, and nothing started, while an import runs.
  bool Start(SImportJob job);
  bool IsRunning() const { return m_running; }
  // The worker stops after the file it is at.
  void Stop() { m_stopped = true; }
  bool WasStopped() const { return m_stopped; }
  // After kImportDoneMessage: joins the worker and hands over its lists.
  ImportLists Finish();

 private:
  void RunImport(SImportJob job);

  std::thread m_thread;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_stopped{false};
  ImportLists m_lists;
};
