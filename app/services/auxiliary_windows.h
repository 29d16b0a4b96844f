// The windows the frame makes hidden beside its caption, each a pop-up it
// owns, shown later by their own subsystems: the question and subject-tool
// state windows, the two editing-state windows, the full preview, the update
// tip and the module download window. Each is reached through the same small
// window interface as the floating windows, with a default that makes none;
// the student-pad app updater decides whether the program checks for its own
// update. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "app/services/float_windows.h"

// The module download window as the add-on downloads drive it: one row per
// module, named by the module's key, with its progress and tip. The rows are
// the window's own and live on the UI thread; these members may be called from
// any thread (a download's worker) and take effect there, in calling order.
// A row's close button tells its close listener (on the UI thread) with the
// module name, then the row goes.
class IModularityDownload : public IFloatWindow {
 public:
  using CloseListener = std::function<void(const std::wstring& module)>;
  // A row for the module unless it has one; the listener joins the row's close either way.
  virtual void PostAddModule(const std::wstring& displayName, const std::wstring& module, CloseListener onClose) = 0;
  virtual void PostModuleTips(const std::wstring& module, const std::wstring& tips) = 0;
  // 0 to 100.
  virtual void PostModuleProgress(const std::wstring& module, int percent) = 0;
  virtual void PostRemoveModule(const std::wstring& module) = 0;
  // Over the main window (show), or hidden.
  virtual void PostShowWindow(bool show) = 0;
};

class IKyrApkUpdater {
 public:
  virtual ~IKyrApkUpdater() = default;
  // True when a pad app download is due, which takes the place of the program's own version check.
  virtual bool CheckDownApk() = 0;
};

namespace auxiliary_windows {

struct SNoKyrApkUpdater : IKyrApkUpdater {
  bool CheckDownApk() override { return false; }
};
struct SNoModularityDownload : float_windows::TNoFloatWindow<IModularityDownload> {
  void PostAddModule(const std::wstring&, const std::wstring&, CloseListener) override {}
  void PostModuleTips(const std::wstring&, const std::wstring&) override {}
  void PostModuleProgress(const std::wstring&, int) override {}
  void PostRemoveModule(const std::wstring&) override {}
  void PostShowWindow(bool) override {}
};

struct SQuestionTopStateTag;
struct SSubjectToolTopStateTag;
struct SSuperEditStateTag;
struct SNormalEditStateTag;
struct SFullPreviewTag;
struct SUpdateTipTag;
struct SModularityDownloadTag;

template <typename Tag>
using TWindowSlot = TServiceSlot<IFloatWindow, float_windows::TNoFloatWindow<IFloatWindow>, Tag>;

}  // namespace auxiliary_windows

using KyrApkUpdaterSlot = TServiceSlot<IKyrApkUpdater, auxiliary_windows::SNoKyrApkUpdater>;
using QuestionTopStateWindowSlot = auxiliary_windows::TWindowSlot<auxiliary_windows::SQuestionTopStateTag>;
using SubjectToolTopStateWindowSlot = auxiliary_windows::TWindowSlot<auxiliary_windows::SSubjectToolTopStateTag>;
using SuperEditStateWindowSlot = auxiliary_windows::TWindowSlot<auxiliary_windows::SSuperEditStateTag>;
using NormalEditStateWindowSlot = auxiliary_windows::TWindowSlot<auxiliary_windows::SNormalEditStateTag>;
using FullPreviewWindowSlot = auxiliary_windows::TWindowSlot<auxiliary_windows::SFullPreviewTag>;
using UpdateTipDialogSlot = auxiliary_windows::TWindowSlot<auxiliary_windows::SUpdateTipTag>;
using ModularityDownloadWindowSlot = TServiceSlot<IModularityDownload, auxiliary_windows::SNoModularityDownload,
                                                  auxiliary_windows::SModularityDownloadTag>;
