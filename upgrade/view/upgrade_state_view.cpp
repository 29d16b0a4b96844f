#include "upgrade/view/upgrade_state_view.h"

#include "platform/dui/button_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/progress_ui.h"
#include "platform/maker/kyrinternational/kyr_international.h"
#include "upgrade/model/device_list_manager.h"
#include "upgrade/package/upgrade_package_info.h"
#include "upgrade/package/version_name.h"
#include "upgrade/view/control_lookup.h"
#include "upgrade/view/device_item_view.h"
#include "upgrade/view/localized_format.h"

namespace {

constexpr int kSummaryFont = 30;
constexpr int64_t kBytesPerMiB = 1048576;

}  // namespace

std::wstring CountText(const char* singularKey, const char* pluralKey, int count) {
  return FormatLocalized(count > 1 ? pluralKey : singularKey, {count}, kTextBufferChars);
}

UpgradeStateView::UpgradeStateView() : m_versionName(kBuiltInVersionName) {
  size_t first = m_versionName.find(L'.');
  size_t second = first == std::wstring::npos ? std::wstring::npos : m_versionName.find(L'.', first + 1);
  if (second != std::wstring::npos) {
    m_versionPattern = m_versionName.substr(0, second) + L".*.*";
  }
}

void UpgradeStateView::Attach(DuiLib::CControlUI* upgraded, DuiLib::CControlUI* upgrading) {
  m_pUpgraded = upgraded;
  m_pUpgrading = upgrading;
  m_pSummary = FindTypedIn<DuiLib::CLabelUI>(upgrading, L"device_num_summary", L"Label");
  m_pProgress = FindTypedIn<DuiLib::CProgressUI>(upgrading, L"upgrade_progress", L"Progress");
  m_pFileInfo = FindTypedIn<DuiLib::CLabelUI>(upgrading, L"file_info", L"Label");
  m_pRate = FindTypedIn<DuiLib::CLabelUI>(upgrading, L"upgrade_rate", L"Label");
  m_pStartButton = FindTypedIn<DuiLib::CButtonUI>(upgrading, L"start_button", L"Button");
  m_pResult = FindTypedIn<DuiLib::CLabelUI>(upgraded, L"upgrade_result", L"Label");
  m_pSuccess = FindTypedIn<DuiLib::CLabelUI>(upgraded, L"upgrade_success_num", L"Label");
  m_pFailed = FindTypedIn<DuiLib::CLabelUI>(upgraded, L"upgrade_failed_num", L"Label");
  m_pUpgradeAgain = FindTypedIn<DuiLib::CButtonUI>(upgraded, L"upgrade_again", L"Button");
  if (m_pProgress != nullptr) {
    m_pProgress->SetMaxValue(100);
  }
}

void UpgradeStateView::Refresh(IData*) {
  DeviceListManager* list = DeviceListManager::GetInstance();
  int total = list->Total();
  int success = list->CountByState(kStateSucceeded);
  ShowFailedCount(total - success);
  ShowFileInfo(list->package, list->phase, list->GetRemainingSeconds());
  int average = list->GetAverageProgress();
  if (m_pProgress != nullptr && average >= 0) {
    m_pProgress->SetText((std::to_wstring(average) + L"%").c_str());
    m_pProgress->SetValue(average);
  }
  ShowRate(list->phase, list->CountByState(kMaskInProgress), success, list->CountByState(kStateFailed));
  if (m_pUpgradeAgain != nullptr) {
    m_pUpgradeAgain->SetVisible(success < total);
  }
  if (m_pResult != nullptr) {
    m_pResult->SetText(InternationalGetString("STRINGID_UPGRAGE_FINISH").c_str());
  }
  ShowSuccessCount(success);
  ShowSummary(list->phase, total, total);
  ShowStartButton(list->phase, total >= 1 && list->package != nullptr);
  if (m_pUpgrading != nullptr && m_pUpgraded != nullptr) {
    bool running = list->phase == kPhaseReady || list->phase == kPhaseRunning;
    m_pUpgrading->SetVisible(running);
    m_pUpgraded->SetVisible(!running);
  }
}

void UpgradeStateView::ShowSummary(int phase, int total, int candidates) {
  if (m_pSummary == nullptr) return;
  m_pSummary->SetFont(kSummaryFont);
  const char* key = phase == kPhaseReady ? "STRINGID_UPGRADE_SUMMARY" : "STRINGID_UPGRAGE_RUNNING";
  m_pSummary->SetText(FormatLocalized(key, {total, candidates, m_versionName, m_versionPattern}).c_str());
}

void UpgradeStateView::ShowFileInfo(const UpgradePackageInfo* package, int phase, int seconds) {
  if (m_pFileInfo == nullptr) return;
  if (package == nullptr) {
    m_pFileInfo->SetTextColor(kTextRed);
    m_pFileInfo->SetText(InternationalGetString("STRINGID_CHOOSE_SUITABLE_FILE").c_str());
    return;
  }
  std::wstring text = FormatLocalized("STRINGID_UPGRADE_FILE_INFO", {package->name, package->size / kBytesPerMiB});
  if (phase == kPhaseRunning && seconds > 0) {
    text += FormatLocalized("STRINGID_UPGRAGE_REST_TIME", {seconds / 60, seconds % 60});
    if (text.size() > kTextBufferChars - 1) text.resize(kTextBufferChars - 1);
  }
  m_pFileInfo->SetTextColor(kTextBlack);
  m_pFileInfo->SetText(text.c_str());
}

void UpgradeStateView::ShowRate(int phase, int inProgress, int succeeded, int failed) {
  if (m_pRate == nullptr) return;
  m_pRate->SetVisible(phase == kPhaseRunning);
  if (phase == kPhaseRunning) {
    m_pRate->SetText(FormatLocalized("STRINGID_UPGRADE_RATE", {inProgress, succeeded, failed}).c_str());
  }
}

void UpgradeStateView::ShowStartButton(int phase, bool enabled) {
  if (m_pStartButton == nullptr) return;
  const char* key = phase == kPhaseRunning ? "STRINGID_UPGRADE_CANCEL" : "STRINGID_UPGRAGE_START";
  m_pStartButton->SetText(InternationalGetString(key).c_str());
  m_pStartButton->SetEnabled(enabled);
}

void UpgradeStateView::ShowSuccessCount(int count) {
  if (m_pSuccess != nullptr) {
    m_pSuccess->SetText(CountText("STRINGID_UPGRADE_SUCCESS_NUM", "STRINGID_UPGRADE_SUCCESS_NUM_PLURAL", count).c_str());
  }
}

void UpgradeStateView::ShowFailedCount(int count) {
  if (m_pFailed != nullptr) {
    m_pFailed->SetText(CountText("STRINGID_UPGRADE_FAIL_NUM", "STRINGID_UPGRADE_FAIL_NUM_PLURAL", count).c_str());
  }
}
