// What the group explorer asks of the windows later work puts on its pages or
// opens beside it: the search window, the see-more and asset windows, the
// upload panel, the course-packing dialog and the rename dialog. Each is
// installed by the work that builds it; until then nothing opens, nothing is
// searched or added, no packing dialog exists and no new name is given.
// UI thread only.
#pragma once

#include <string>
#include <vector>

#include "app/services/service_slot.h"
#include "platform/win/win_types.h"

// The search window of the panel's search page.
class ISearchWindow {
 public:
  virtual ~ISearchWindow() = default;
  virtual void Refresh() = 0;
  virtual void DoSearch(const std::wstring& keyword) = 0;
};

// The modal see-more windows: of a cloud category, of the asset libraries, of 3D and of VR resources.
class ISeeMoreWindows {
 public:
  virtual ~ISeeMoreWindows() = default;
  virtual void ShowSeeMore(int category) = 0;
  virtual void ShowSeeMoreAssets(int category) = 0;
  virtual void ShowSeeMore3D() = 0;
  virtual void ShowSeeMoreVR() = 0;
};

// The upload panel of the panel's upload page.
class IUploadPanel {
 public:
  virtual ~IUploadPanel() = default;
  // Files handed over to upload at once, and those refused before they came.
  virtual void AddFiles(const std::vector<std::wstring>& files, const std::vector<std::wstring>& refused) = 0;
  // Files dropped on the page: listed, and started only while an upload runs.
  virtual void DropFiles(const std::vector<std::wstring>& files) = 0;
};

// The course-packing dialog's view of the panel: whether it exists, its state code and its explorer flag.
class ICoursePackingState {
 public:
  virtual ~ICoursePackingState() = default;
  virtual bool Exists() = 0;
  virtual int StateCode() = 0;
  virtual void SetStateCode(int code) = 0;
  virtual void SetExplorerShown(bool shown) = 0;
};

// The modal rename dialog ("RenameWindow"): false when cancelled; `name` is the current name in and the new one out.
class IRenameDialog {
 public:
  virtual ~IRenameDialog() = default;
  virtual bool AskNewName(HWND owner, std::wstring& name) = 0;
};

namespace explorer_neighbours {

struct SNoSearchWindow : ISearchWindow {
  void Refresh() override {}
  void DoSearch(const std::wstring&) override {}
};
struct SNoSeeMoreWindows : ISeeMoreWindows {
  void ShowSeeMore(int) override {}
  void ShowSeeMoreAssets(int) override {}
  void ShowSeeMore3D() override {}
  void ShowSeeMoreVR() override {}
};
struct SNoUploadPanel : IUploadPanel {
  void AddFiles(const std::vector<std::wstring>&, const std::vector<std::wstring>&) override {}
  void DropFiles(const std::vector<std::wstring>&) override {}
};
struct SNoCoursePackingState : ICoursePackingState {
  bool Exists() override { return false; }
  int StateCode() override { return 0; }
  void SetStateCode(int) override {}
  void SetExplorerShown(bool) override {}
};
struct SNoRenameDialog : IRenameDialog {
  bool AskNewName(HWND, std::wstring&) override { return false; }
};

}  // namespace explorer_neighbours

using SearchWindowSlot = TServiceSlot<ISearchWindow, explorer_neighbours::SNoSearchWindow>;
using SeeMoreWindowsSlot = TServiceSlot<ISeeMoreWindows, explorer_neighbours::SNoSeeMoreWindows>;
using UploadPanelSlot = TServiceSlot<IUploadPanel, explorer_neighbours::SNoUploadPanel>;
using CoursePackingStateSlot = TServiceSlot<ICoursePackingState, explorer_neighbours::SNoCoursePackingState>;
using RenameDialogSlot = TServiceSlot<IRenameDialog, explorer_neighbours::SNoRenameDialog>;
