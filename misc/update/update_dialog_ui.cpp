#include "misc/update/update_dialog_ui.h"

#include <cstring>
#include <cwchar>
#include <mutex>

#include "account/login/skin_control.h"
#include "app/controls/label_multi_ui.h"
#include "app/controls/slider_tab_layout.h"
#include "app/settings/app_settings.h"
#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "misc/help/click_trace.h"
#include "misc/update/label_alpha_ui.h"
#include "misc/update/update_progress_text.h"
#include "misc/update/update_slider_pictures.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/progress_ui.h"
#include "platform/dui/render_engine.h"
#include "platform/dui/vertical_layout_ui.h"
#include "platform/win/timer.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"

namespace {

constexpr int kReady = 1;
constexpr int kFailed = 3;
constexpr int kDownloading = 8;
constexpr int kVerifying = 12;

constexpr int kReadyCaption = 134000;
constexpr int kCountdownCaption = 134002;
constexpr int kCountdownStartCaption = 134003;
constexpr int kProgressText = 134004;
constexpr int kFailureText = 134005;
constexpr int kVerifyingText = 134019;

constexpr wchar_t kGreenDot[] = L"Introduction\\icon_green.png";
constexpr wchar_t kWhiteDot[] = L"Introduction\\icon_white.png";
constexpr wchar_t kProgressBack[] = L"file='TopBar\\bk_progress.png' corner='4,0,4,0'";
constexpr wchar_t kProgressFore[] = L"file='TopBar\\fore_progress.png' corner='4,0,4,0'";
constexpr wchar_t kFailedBack[] = L"file='TopBar\\bk_progress_2.png' corner='4,0,4,0'";
constexpr wchar_t kFailedFore[] = L"file='TopBar\\fore_progress_2.png' corner='4,0,4,0'";

constexpr int kLogWidth = 590;
constexpr int kLogHeight = 25;
constexpr int kLogFont = 122000;
constexpr DWORD kLogColor = 0xFF858585;

// The pictures "1.png" to "3.png" carry the title and subtitle texts of the version's three highlights.
struct SPageTexts {
  const wchar_t* ending;
  int title;
  int subtitle;
};
constexpr SPageTexts kPageTexts[] = {{L"1.png", 3403, 3404}, {L"2.png", 3405, 3406}, {L"3.png", 3407, 3408}};

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

bool EndsWith(const std::wstring& text, const wchar_t* ending) {
  const size_t length = std::wcslen(ending);
  return text.size() >= length && text.compare(text.size() - length, length, ending) == 0;
}

template <class T>
T* Require(DuiLib::CPaintManagerUI& manager, const wchar_t* name, const wchar_t* interfaceName) {
  return &account_login::RequireControl<T>(manager, nullptr, name, interfaceName);
}

}  // namespace

CUpdateDialogUI* CUpdateDialogUI::GetInstance() {
  static std::mutex lock;
  static CUpdateDialogUI* instance = nullptr;
  std::lock_guard guard(lock);
  if (instance == nullptr) instance = new CUpdateDialogUI();
  return instance;
}

DuiLib::CControlUI* CUpdateDialogUI::CreateControl(const wchar_t* name) {
  if (std::wcscmp(name, L"SliderTabImageLayoutUI") == 0) return new CSliderTabImageLayoutUI();
  return nullptr;
}

void CUpdateDialogUI::FindControls() {
  DuiLib::CPaintManagerUI& pm = m_PaintManager;
  m_updateInfoLayout = Require<DuiLib::CContainerUI>(pm, L"updateInfoLayout", L"Container");
  m_updateInfoTitle = Require<DuiLib::CLabelUI>(pm, L"updateInfoTitle", L"Label");
  m_allFilesSize = Require<DuiLib::CLabelUI>(pm, L"allFilesSize", L"Label");
  m_filesSizeText = Require<DuiLib::CControlUI>(pm, L"filesSizeText", L"Control");
  m_hasUpdateLayout = Require<DuiLib::CControlUI>(pm, L"hasUpdateLayout", L"Control");
  m_newestLayout = Require<DuiLib::CControlUI>(pm, L"newestLayout", L"Control");
  m_processingLayout = Require<DuiLib::CControlUI>(pm, L"updateProcessingLayout", L"Control");
  m_localVersion = Require<DuiLib::CLabelUI>(pm, L"LocalVersion", L"Label");
  m_playNewButton = Require<DuiLib::CButtonUI>(pm, L"playnewBtn", L"Button");
  m_currentProgress = Require<DuiLib::CProgressUI>(pm, L"currentProgress", L"Progress");
  m_totalProgress = Require<DuiLib::CProgressUI>(pm, L"totalProgress", L"Progress");
  m_paramLabel = Require<DuiLib::CLabelUI>(pm, L"updateInfoParamLabel", L"Label");
  Require<DuiLib::CLabelUI>(pm, L"updateProcessingLabel", L"Label");
  m_dotLayout = Require<DuiLib::CHorizontalLayoutUI>(pm, L"sliderBtnLayout", L"HorizontalLayout");
  m_sliderImages = Require<DuiLib::CHorizontalLayoutUI>(pm, L"updatesliderimages", L"HorizontalLayout");
  m_slider = Require<CSliderTabImageLayoutUI>(pm, L"slider", L"SliderTabImageLayoutUI");
}

void CUpdateDialogUI::InitWindow() {
  m_dots.clear();
  FindControls();
  if (GetAppSettings()->GetLanguageCode() == L"ja_JP") {
    m_playNewButton->SetFixedWidth(140);
    m_filesSizeText->SetFixedWidth(100);
  }
  m_logLabel = new CLabelMultiUI();
  auto* spacer = new DuiLib::CLabelUI();
  spacer->SetFixedHeight(12);
  auto* info = static_cast<DuiLib::CContainerUI*>(m_updateInfoLayout);
  info->Add(spacer);
  info->Add(m_logLabel);
  m_slider->OnEvent += DuiLib::MakeDelegate(this, &CUpdateDialogUI::OnSliderEvent);
  LoadPages();
  if (!m_titleText.empty()) m_updateInfoTitle->SetText(m_titleText.c_str());
  if (!m_sizeText.empty()) m_allFilesSize->SetText(m_sizeText.c_str());
}

void CUpdateDialogUI::LoadPages() {
  m_pageCount = 0;
  m_currentPage = 0;
  const std::vector<std::wstring> pictures = ListUpdateSliderPictures(ProgramPath(L"Skins\\IntroUpdate"));
  if (pictures.empty()) {
    m_sliderImages->SetVisible(false);
    return;
  }
  m_slider->RemoveAll();
  m_sliderImages->SetVisible(true);
  for (const std::wstring& picture : pictures) AddPage(picture);
  for (int page = 0; page < m_pageCount; ++page) AddDot(page);
  auto* closing = new DuiLib::CControlUI();
  closing->SetFixedWidth(4);
  m_dotLayout->Add(closing);
  m_dotLayout->SetFixedWidth(12 * m_pageCount + 4);
  m_slider->SelectItem(0);
  m_currentPage = 0;
  if (m_pageCount > 1) StartSliderTimer();
}

void CUpdateDialogUI::AddPage(const std::wstring& picture) {
  if (m_pageCount <= kCountedPagesMax - 1) ++m_pageCount;
  auto* page = new DuiLib::CVerticalLayoutUI();
  page->SetBkImage(picture.c_str());
  auto* title = new DuiLib::CLabelUI();
  auto* subtitle = new CLabelAlphaUI();
  for (const SPageTexts& texts : kPageTexts) {
    if (!EndsWith(picture, texts.ending)) continue;
    title->SetText(Text(texts.title).c_str());
    subtitle->SetText(Text(texts.subtitle).c_str());
  }
  title->SetPadding({0, 52, 0, 0});
  title->SetFont(160100);
  title->SetTextColor(0xFFFFFFFF);
  title->SetAttribute(L"align", L"center");
  subtitle->SetPadding({0, 11, 0, 0});
  subtitle->SetFont(140000);
  subtitle->SetTextColor(0xB2FFFFFF);
  subtitle->SetAttribute(L"align", L"center");
  page->Add(title);
  page->Add(subtitle);
  m_slider->Add(page);
}

void CUpdateDialogUI::AddDot(int page) {
  auto* spacer = new DuiLib::CControlUI();
  spacer->SetFixedWidth(4);
  m_dotLayout->Add(spacer);
  auto* dot = new DuiLib::CButtonUI();
  dot->SetFixedWidth(8);
  dot->SetFixedHeight(8);
  dot->SetPadding({0, 6, 0, 0});
  dot->SetBkImage(page == 0 ? kGreenDot : kWhiteDot);
  dot->SetTag(static_cast<UINT_PTR>(page));
  dot->OnNotify += DuiLib::MakeDelegate(this, &CUpdateDialogUI::OnDotNotify);
  m_dotLayout->Add(dot);
  m_dots[page] = dot;
}

void CUpdateDialogUI::ShowDot(int page) {
  for (auto& [index, dot] : m_dots) dot->SetBkImage(index == page ? kGreenDot : kWhiteDot);
}

void CUpdateDialogUI::StartSliderTimer() { m_PaintManager.SetTimer(m_slider, kSliderTimer, kSliderPeriodMs); }

bool CUpdateDialogUI::OnSliderEvent(void* argument) {
  const auto* event = static_cast<DuiLib::TEventUI*>(argument);
  if (event->Type != DuiLib::UIEVENT_TIMER || event->wParam != kSliderTimer || m_pageCount == 0) return true;
  m_currentPage = (m_currentPage + 1) % m_pageCount;
  ShowDot(m_currentPage);
  m_slider->SelectItemAnimated(m_currentPage);
  return true;
}

bool CUpdateDialogUI::OnDotNotify(void* argument) {
  const auto* msg = static_cast<DuiLib::TNotifyUI*>(argument);
  if (msg->sType != L"click") return true;
  m_PaintManager.KillTimer(m_slider, kSliderTimer);
  const int page = static_cast<int>(msg->pSender->GetTag());
  ShowDot(page);
  m_slider->SelectItem(page);
  m_currentPage = page;
  if (m_pageCount > 1) StartSliderTimer();
  return true;
}

void CUpdateDialogUI::SetVersionText(const std::wstring& text) {
  m_titleText = text;
  if (m_updateInfoTitle != nullptr) m_updateInfoTitle->SetText(text.c_str());
}

void CUpdateDialogUI::SetFilesSizeText(const std::wstring& text) {
  m_sizeText = text;
  if (m_allFilesSize != nullptr) m_allFilesSize->SetText(text.c_str());
}

void CUpdateDialogUI::SetUpdateLog(const std::wstring& text) {
  if (m_logLabel == nullptr) return;
  RECT box{0, 0, kLogWidth, kLogHeight};
  DuiLib::CRenderEngine::DrawText(m_PaintManager.GetPaintDC(), &m_PaintManager, box, text.c_str(), kLogColor, kLogFont,
                                  DuiLib::DT_CALCRECT | DuiLib::DT_WORDBREAK | DuiLib::DT_EDITCONTROL);
  m_logLabel->SetFixedHeight(box.bottom - box.top);
  m_logLabel->SetText(text.c_str());
  m_logLabel->SetAttribute(L"multiline", L"true");
  m_logLabel->SetTextColor(kLogColor);
  m_logLabel->SetFont(kLogFont);
}

void CUpdateDialogUI::ShowLayouts(bool hasUpdate, bool newest, bool processing) {
  if (m_hasUpdateLayout == nullptr) return;
  m_hasUpdateLayout->SetVisible(hasUpdate);
  m_newestLayout->SetVisible(newest);
  m_processingLayout->SetVisible(processing);
}

void CUpdateDialogUI::SetState(int code) {
  m_state = code;
  if (m_hasUpdateLayout == nullptr) return;
  if (code == kReady) {
    ShowLayouts(true, false, false);
    m_playNewButton->SetText(Text(kReadyCaption).c_str());
  } else if (code == kDownloading || code == kVerifying) {
    ShowLayouts(false, false, true);
  } else {
    ShowLayouts(false, true, false);
    m_localVersion->SetText(GetAppSettings()->GetVersionString().c_str());
  }
}

void CUpdateDialogUI::StartCountdown() {
  m_countdown = kCountdownSeconds;
  if (m_playNewButton != nullptr) m_playNewButton->SetText(Text(kCountdownStartCaption).c_str());
  if (GetHWND() != nullptr) ::SetTimer(GetHWND(), kCountdownTimer, kCountdownPeriodMs, nullptr);
}

void CUpdateDialogUI::OnCountdownTick() {
  if (m_countdown < 2) {
    ::KillTimer(GetHWND(), kCountdownTimer);
    ::ShowWindow(GetHWND(), SW_HIDE);
    BroadcastEvent(event_id::kCloseToRestart, 1, 0);
    return;
  }
  --m_countdown;
  m_playNewButton->SetText(DuiLib::CLanguage::Format(kCountdownCaption, {m_countdown}).GetData());
}

void CUpdateDialogUI::ShowProgress(UpdateStatusRecord& record) {
  if (m_paramLabel == nullptr) return;
  if (record.state == kFailed) {
    m_paramLabel->SetText(Text(kFailureText).c_str());
    m_paramLabel->SetTextColor(0xFFFF0000);
    for (DuiLib::CProgressUI* bar : {m_currentProgress, m_totalProgress}) {
      bar->SetBkImage(kFailedBack);
      bar->SetForeImage(kFailedFore);
    }
    return;
  }
  if (record.state != kDownloading && record.state != kVerifying) return;
  m_paramLabel->SetTextColor(0xFF363636);
  for (DuiLib::CProgressUI* bar : {m_currentProgress, m_totalProgress}) {
    bar->SetBkImage(kProgressBack);
    bar->SetForeImage(kProgressFore);
  }
  const bool verifying = record.state == kVerifying;
  SetState(kDownloading);
  std::wstring text = Text(kVerifyingText);
  if (!verifying) {
    char name[sizeof record.itemName + 1] = {};
    std::memcpy(name, record.itemName, sizeof record.itemName);
    text = DuiLib::CLanguage::Format(kProgressText, {AnsiToWide(name), UpdateSpeedText(record.speed)}).GetData();
  }
  m_paramLabel->SetText(text.c_str());
  m_paramLabel->SetToolTip(text.c_str());
  m_currentProgress->SetValue(record.itemPercent);
  record.totalPercent = ShownTotalPercent(record.totalPercent);
  m_totalProgress->SetValue(static_cast<int>(record.totalPercent));
}

void CUpdateDialogUI::ApplyNow(intptr_t reason) {
  ::KillTimer(GetHWND(), kCountdownTimer);
  ::ShowWindow(GetHWND(), SW_HIDE);
  BroadcastEvent(event_id::kCloseToRestart, reason, 0);
}

void CUpdateDialogUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || msg.pSender == nullptr) return;
  const DuiLib::CDuiString& name = msg.pSender->GetName();
  if (name == L"confirmBtn" || name == L"btnClose4newest") {
    TraceClick(msg);
    Close(1);
  } else if (name == L"closeBtn") {
    TraceClick(msg);
    ::KillTimer(GetHWND(), kCountdownTimer);
    Close(1);
  } else if (name == L"playnewBtn") {
    TraceClick(msg);
    ApplyNow(0);
  }
}

LRESULT CUpdateDialogUI::HandleCustomMessage(UINT message, WPARAM wParam, LPARAM, BOOL& handled) {
  handled = FALSE;
  if (message == WM_TIMER && wParam == kCountdownTimer) {
    handled = TRUE;
    OnCountdownTick();
  } else if (message == WM_DESTROY) {
    ::KillTimer(GetHWND(), kCountdownTimer);
    if (m_slider != nullptr) m_PaintManager.KillTimer(m_slider, kSliderTimer);
    m_dots.clear();
    m_hasUpdateLayout = nullptr;
    m_paramLabel = nullptr;
    m_logLabel = nullptr;
    m_updateInfoTitle = nullptr;
    m_allFilesSize = nullptr;
    m_playNewButton = nullptr;
  }
  return 0;
}
