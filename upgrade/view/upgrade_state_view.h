// Shows the whole run in the upgrade window: while ready or running, the
// summary, overall progress, package name and size with the time left, the
// device tally and the start or cancel button; once ended, the numbers that
// succeeded and failed and the link that runs the upgrade again. Redrawn
// from the device list on every refresh; a control the skin lacks, or one of
// another kind, is skipped.
#pragma once

#include <string>

#include "upgrade/model/data_interfaces.h"

namespace DuiLib {
class CControlUI;
class CLabelUI;
class CProgressUI;
class CButtonUI;
}  // namespace DuiLib

struct UpgradePackageInfo;

class UpgradeStateView : public IRefreshView {
 public:
  UpgradeStateView();

  void Attach(DuiLib::CControlUI* upgraded, DuiLib::CControlUI* upgrading);
  void Refresh(IData* data) override;

  const std::wstring& VersionPattern() const { return m_versionPattern; }

 private:
  void ShowSummary(int phase, int total, int candidates);
  void ShowFileInfo(const UpgradePackageInfo* package, int phase, int seconds);
  void ShowRate(int phase, int inProgress, int succeeded, int failed);
  void ShowStartButton(int phase, bool enabled);
  void ShowSuccessCount(int count);
  void ShowFailedCount(int count);

  DuiLib::CControlUI* m_pUpgrading = nullptr;
  DuiLib::CControlUI* m_pUpgraded = nullptr;
  DuiLib::CLabelUI* m_pSummary = nullptr;
  DuiLib::CProgressUI* m_pProgress = nullptr;
  DuiLib::CLabelUI* m_pFileInfo = nullptr;
  DuiLib::CLabelUI* m_pRate = nullptr;
  DuiLib::CButtonUI* m_pStartButton = nullptr;
  DuiLib::CLabelUI* m_pResult = nullptr;
  DuiLib::CLabelUI* m_pSuccess = nullptr;
  DuiLib::CLabelUI* m_pFailed = nullptr;
  DuiLib::CButtonUI* m_pUpgradeAgain = nullptr;
  std::wstring m_versionPattern;
  std::wstring m_versionName;
};

// The count text of a label: the plural key above one, the singular key otherwise.
std::wstring CountText(const char* singularKey, const char* pluralKey, int count);
