// The windows the frame makes hidden beside its caption, each a pop-up it
// owns, shown later by their own subsystems: the question and subject-tool
// state windows, the two editing-state windows, the full preview, the update
// tip and the module download window. Each is reached through the same small
// window interface as the floating windows, with a default that makes none;
// the student-pad app updater decides whether the program checks for its own
// update. UI thread only.
#pragma once

#include "app/services/float_windows.h"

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
using ModularityDownloadWindowSlot = auxiliary_windows::TWindowSlot<auxiliary_windows::SModularityDownloadTag>;
