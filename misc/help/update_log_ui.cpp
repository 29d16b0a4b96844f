#include "misc/help/update_log_ui.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "app/controls/gif_anim_ui.h"
#include "app/settings/app_settings.h"
#include "app/settings/setting_keys.h"
#include "core/identity/adapter_list.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"
#include "misc/help/about_menu.h"
#include "misc/help/click_trace.h"
#include "misc/help/i_want_more_ui.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/button_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"
#include "platform/maker/updater/update_settings.h"
#include "platform/win/window.h"

namespace {

constexpr int kPlainHttpPort = 80;
constexpr int kLikeFont = 140000;
constexpr int kNotesFont = 122000;
constexpr int kNotesWidth = 500;
constexpr int kTopMargin = 24;
constexpr int kVersionTitleText = 134011;
constexpr DWORD kLikeTextColor = 0xff63a622;
constexpr DWORD kLikedCountColor = 0xffef8307;
constexpr DWORD kCountColor = 0xff888687;
constexpr wchar_t kLikedImage[] = L"UpdateLog\\praise.png";
constexpr wchar_t kNotLikedImage[] = L"UpdateLog\\unpraise.png";

struct SLook {
  DWORD date;
  DWORD title;
  DWORD notes;
  const wchar_t* bubble;
};
constexpr SLook kCurrentLook{0xff333333, 0xff333333, 0xff888888,
                             L"file='UpdateLog\\log_item_now_bk.png' corner='11,32,10,3'"};
constexpr SLook kPastLook{0xffababab, 0xffa7a7a7, 0xffc9c9c9,
                          L"file='UpdateLog\\log_item_pass_bk.png' corner='11,32,10,3'"};

DuiLib::CLabelUI* Label(DuiLib::CPaintManagerUI& manager, DuiLib::CControlUI* parent, const wchar_t* name) {
  return dynamic_cast<DuiLib::CLabelUI*>(manager.FindSubControlByName(parent, name));
}

DuiLib::CContainerUI* Container(DuiLib::CControlUI* control) {
  return control != nullptr ? static_cast<DuiLib::CContainerUI*>(control->GetInterface(L"Container")) : nullptr;
}

// The list's height follows what it holds, so that the scrolling content area sees all of it.
void FitHeight(DuiLib::CContainerUI* list) {
  int height = 0;
  for (int i = 0; i < list->GetCount(); ++i) height += list->GetItemAt(i)->GetFixedHeight();
  const RECT inset = list->GetInset();
  list->SetFixedHeight(height + inset.top + inset.bottom + list->GetChildPadding() * std::max(0, list->GetCount() - 1));
}

}  // namespace

CUpdateLogUI::CUpdateLogUI() : m_cache(GetSettingDirectory()) {}

CUpdateLogUI::~CUpdateLogUI() { CancelRequests(); }

DuiLib::CControlUI* CUpdateLogUI::CreateControl(const wchar_t* name) {
  if (std::wcscmp(name, L"GifAnim") == 0) return new CGifAnimUI();
  return nullptr;
}

void CUpdateLogUI::Show(const wchar_t* name, bool visible) {
  if (DuiLib::CControlUI* control = m_PaintManager.FindControl(name)) control->SetVisible(visible);
}

void CUpdateLogUI::InitWindow() {
  m_content = m_PaintManager.FindControl(L"layoutUpdateLog");
  m_praiseList = m_PaintManager.FindControl(L"layoutPraise");
  m_logList = m_PaintManager.FindControl(L"layoutLogList");
  m_today = TodayNumber();
  if (m_cache.Load(m_today)) {
    BuildView();
    m_shownFromCache = true;
  } else {
    Show(L"layoutLoadingFail", false);
    ShowLoading();
  }
  RequestVersionLog();
}

void CUpdateLogUI::ShowLoading() {
  Show(L"layoutLoading", true);
  if (auto* gif = dynamic_cast<CGifAnimUI*>(m_PaintManager.FindControl(L"gifLoading"))) gif->PlayGif();
}

void CUpdateLogUI::ShowFailure() {
  Show(L"layoutLoading", false);
  if (auto* gif = dynamic_cast<CGifAnimUI*>(m_PaintManager.FindControl(L"gifLoading"))) gif->StopGif();
  if (m_content != nullptr) m_content->SetVisible(false);
  Show(L"layoutLoadingFail", true);
  if (auto* gif = dynamic_cast<CGifAnimUI*>(m_PaintManager.FindControl(L"gifLoadingFail"))) gif->PlayGif();
}

void CUpdateLogUI::CancelRequests() {
  CHttpTaskManager* engine = CHttpTaskManager::GetInstance();
  for (auto [task, owed] : {std::pair{&m_logTask, &m_staleLogReplies}, std::pair{&m_likesTask, &m_staleLikesReplies}}) {
    if (*task == 0) continue;
    // 0: the engine is handing the reply over already, and it still comes.
    if (engine != nullptr && engine->CancelTask(*task) == 0) ++*owed;
    *task = 0;
  }
}

void CUpdateLogUI::RequestVersionLog() {
  m_logReceived = m_logUsable = m_likesReceived = m_likesUsable = false;
  CancelRequests();
  CHttpTaskManager* engine = CHttpTaskManager::GetInstance();
  if (engine == nullptr) return;
  CHttpDelegateStatic storage(nullptr);
  const DuiLib::CDuiString none;
  const CHttpDelegateBase& nothing = MakeNullHttpDelegate(storage);
  const std::wstring query = std::wstring(kVersionLogPath) + L"?build=final&version=" + Utf8ToWide(m_cache.VersionCode());
  m_logTask = engine->AddTask(ReadUpdateSettings().host, query, L"", L"GET", "", kPlainHttpPort,
                              MakeHttpDelegate(this, &CUpdateLogUI::OnVersionLogReply), nothing, nothing, true, false,
                              0, nullptr);
  m_likesTask = engine->AddTask(GetAppSettings()->ReadString(setting::kStatisticsHost), kLikesPath, L"", L"GET", "",
                                kPlainHttpPort, MakeHttpDelegate(this, &CUpdateLogUI::OnLikesReply), nothing, nothing,
                                true, false, 0, nullptr);
}

bool CUpdateLogUI::TakeStaleReply(uint32_t& owed) {
  if (owed == 0) return false;
  --owed;
  FreeWhenIdle();
  return true;
}

bool CUpdateLogUI::OnVersionLogReply(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr) return true;
  // A reply handed over while its request was cancelled comes before any later request's.
  if (result->taskId != m_logTask) return TakeStaleReply(m_staleLogReplies) || true;
  m_logTask = 0;
  m_logReceived = true;
  m_logUsable = result->code == 0;
  if (m_logUsable) m_cache.MergeVersionLog(std::string(result->data != nullptr ? result->data : "", result->length));
  AfterReply();
  return true;
}

bool CUpdateLogUI::OnLikesReply(void* argument) {
  const auto* result = static_cast<const CDownloadResult*>(argument);
  if (result == nullptr) return true;
  if (result->taskId != m_likesTask) return TakeStaleReply(m_staleLikesReplies) || true;
  m_likesTask = 0;
  m_likesReceived = true;
  m_likesUsable = result->code == 0;
  if (m_likesUsable) m_cache.MergeLikes(std::string(result->data != nullptr ? result->data : "", result->length), m_today);
  AfterReply();
  return true;
}

void CUpdateLogUI::AfterReply() {
  if (!m_logReceived || !m_likesReceived) return;
  if (m_logUsable && m_likesUsable) {
    BuildView();
  } else if (!m_shownFromCache) {
    ShowFailure();
  } else {
    // The cached view stays; only the loading layer of a refresh goes.
    Show(L"layoutLoading", false);
    if (auto* gif = dynamic_cast<CGifAnimUI*>(m_PaintManager.FindControl(L"gifLoading"))) gif->StopGif();
  }
}

void CUpdateLogUI::BuildView() {
  Show(L"layoutLoadingFail", false);
  Show(L"layoutLoading", false);
  if (auto* gif = dynamic_cast<CGifAnimUI*>(m_PaintManager.FindControl(L"gifLoading"))) gif->StopGif();
  if (m_content == nullptr) return;
  BuildLikes();
  BuildTimeLine();
  m_content->SetVisible(true);
}

void CUpdateLogUI::BuildLikes() {
  DuiLib::CContainerUI* list = Container(m_praiseList);
  if (list == nullptr) return;
  list->RemoveAll();
  const std::vector<SLikeItem>& likes = m_cache.Likes();
  for (size_t i = 0; i < likes.size(); ++i) {
    DuiLib::CControlUI* row = m_praiseBuilder.IsLoaded()
                                  ? m_praiseBuilder.Create(nullptr, &m_PaintManager)
                                  : m_praiseBuilder.Create(L"UpdateLog\\PraiseItemStyle.xml", nullptr, this, &m_PaintManager);
    if (row == nullptr) return;
    list->Add(row);
    if (DuiLib::CLabelUI* text = Label(m_PaintManager, row, L"lblText")) {
      text->SetFont(kLikeFont);
      text->SetTextColor(kLikeTextColor);
      text->SetText(likes[i].text.c_str());
      const SIZE size = DuiLib::CRenderEngine::GetTextSize(m_PaintManager.GetPaintDC(), &m_PaintManager,
                                                           likes[i].text.c_str(), kLikeFont, DuiLib::DT_SINGLELINE);
      if (size.cx > kLikeTextWidth) text->SetToolTip(likes[i].text.c_str());
    }
    if (auto* heart = dynamic_cast<DuiLib::CButtonUI*>(m_PaintManager.FindSubControlByName(row, L"btnPraise"))) {
      heart->SetTag(i);
      heart->SetNormalImage(likes[i].likedToday ? kLikedImage : kNotLikedImage);
      heart->OnNotify += DuiLib::MakeDelegate(this, &CUpdateLogUI::OnPraiseClick);
    }
    if (DuiLib::CLabelUI* count = Label(m_PaintManager, row, L"lblNum")) {
      count->SetText(std::to_wstring(likes[i].count).c_str());
      count->SetTextColor(likes[i].likedToday ? kLikedCountColor : kCountColor);
    }
  }
  FitHeight(list);
}

void CUpdateLogUI::BuildTimeLine() {
  DuiLib::CContainerUI* list = Container(m_logList);
  if (list == nullptr) return;
  list->RemoveAll();
  auto* margin = new DuiLib::CControlUI;
  margin->SetFixedHeight(kTopMargin);
  list->Add(margin);
  const std::string installed = WideToUtf8(GetAppSettings()->GetVersionString());
  for (const STimeLineRow& row : m_cache.TimeLine(installed)) {
    if (row.yearHeader) {
      DuiLib::CControlUI* header = m_yearBuilder.IsLoaded()
                                       ? m_yearBuilder.Create(nullptr, &m_PaintManager)
                                       : m_yearBuilder.Create(L"UpdateLog\\LogYearStyle.xml", nullptr, this, &m_PaintManager);
      if (header == nullptr) return;
      list->Add(header);
      if (DuiLib::CLabelUI* year = Label(m_PaintManager, header, L"lblYear")) year->SetText(Utf8ToWide(row.year).c_str());
      if (row.firstHeader) {
        if (DuiLib::CControlUI* line = m_PaintManager.FindSubControlByName(header, L"ctrLineTop")) line->SetVisible(false);
      }
      continue;
    }
    DuiLib::CControlUI* entry = m_itemBuilder.IsLoaded()
                                    ? m_itemBuilder.Create(nullptr, &m_PaintManager)
                                    : m_itemBuilder.Create(L"UpdateLog\\LogItemStyle.xml", nullptr, this, &m_PaintManager);
    if (entry == nullptr) return;
    list->Add(entry);
    const SLook& look = row.current ? kCurrentLook : kPastLook;
    if (DuiLib::CLabelUI* date = Label(m_PaintManager, entry, L"lblDate")) {
      date->SetText(Utf8ToWide(row.day).c_str());
      date->SetTextColor(look.date);
    }
    if (row.current) {
      if (DuiLib::CControlUI* dot = m_PaintManager.FindSubControlByName(entry, L"ctrDot")) dot->SetBkImage(L"UpdateLog\\date_dot_now.png");
    }
    int height = 0;
    if (DuiLib::CLabelUI* title = Label(m_PaintManager, entry, L"lblVersonTitle")) {
      const std::wstring text = std::wstring(DuiLib::CLanguage::GetText(kVersionTitleText).GetData()) + L" " +
                                Utf8ToWide(row.versionCode);
      title->SetText(text.c_str());
      title->SetTextColor(look.title);
      height = title->GetFixedHeight();
    }
    if (DuiLib::CContainerUI* notes = Container(m_PaintManager.FindSubControlByName(entry, L"layoutContent"))) {
      const std::wstring text = Utf8ToWide(row.content);
      RECT box{0, 0, kNotesWidth, 0};
      DuiLib::CRenderEngine::DrawText(m_PaintManager.GetPaintDC(), &m_PaintManager, box, text.c_str(), look.notes,
                                      kNotesFont,
                                      DuiLib::DT_WORDBREAK | DuiLib::DT_EDITCONTROL | DuiLib::DT_NOPREFIX |
                                          DuiLib::DT_CALCRECT);
      auto* label = new DuiLib::CLabelUI;
      label->SetAttribute(L"multiline", L"true");
      label->SetFont(kNotesFont);
      label->SetTextColor(look.notes);
      label->SetText(text.c_str());
      label->SetFixedWidth(kNotesWidth);
      label->SetFixedHeight(box.bottom - box.top);
      notes->Add(label);
      notes->SetFixedHeight(box.bottom - box.top);
      height += box.bottom - box.top;
    }
    if (DuiLib::CContainerUI* bubble = Container(m_PaintManager.FindSubControlByName(entry, L"containerContent"))) {
      const RECT inset = bubble->GetInset();
      height += inset.top + inset.bottom + 16;
      bubble->SetFixedHeight(height);
      bubble->SetAttribute(L"bkimage", look.bubble);
    }
    entry->SetFixedHeight(height + 8);  // the bubble and the gap below it
  }
  FitHeight(list);
}

bool CUpdateLogUI::OnPraiseClick(void* argument) {
  auto* msg = static_cast<DuiLib::TNotifyUI*>(argument);
  if (msg == nullptr || msg->sType != L"click" || msg->pSender == nullptr) return true;
  Like(msg->pSender->GetTag());
  return true;
}

void CUpdateLogUI::Like(size_t position) {
  if (!m_cache.Like(position, m_today)) return;
  DuiLib::CContainerUI* list = Container(m_praiseList);
  if (list != nullptr && position < static_cast<size_t>(list->GetCount())) {
    DuiLib::CControlUI* row = list->GetItemAt(static_cast<int>(position));
    if (auto* heart = dynamic_cast<DuiLib::CButtonUI*>(m_PaintManager.FindSubControlByName(row, L"btnPraise"))) {
      heart->SetNormalImage(kLikedImage);
    }
    if (DuiLib::CLabelUI* count = Label(m_PaintManager, row, L"lblNum")) {
      count->SetText(std::to_wstring(m_cache.Likes()[position].count).c_str());
      count->SetTextColor(kLikedCountColor);
    }
  }
  std::vector<AdapterEntry> adapters;
  GetPhysicalMacAddresses(adapters);
  const std::string mac = adapters.empty() ? std::string() : adapters.front().second;
  const std::string body = "id=" + std::to_string(m_cache.Likes()[position].id) + "&mac=" + mac;
  if (CHttpTaskManager* engine = CHttpTaskManager::GetInstance()) {
    CHttpDelegateStatic storage(nullptr);
    const CHttpDelegateBase& nothing = MakeNullHttpDelegate(storage);
    engine->AddTask(GetAppSettings()->ReadString(setting::kStatisticsHost), kLikePath, L"", L"POST",
                    WideToAnsi(Utf8ToWide(body)), kPlainHttpPort, nothing, nothing, nothing, true, false, 0, nullptr);
  }
}

void CUpdateLogUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.pSender == nullptr || msg.sType != L"click") return;
  const DuiLib::CDuiString senderName = msg.pSender->GetName();
  const wchar_t* name = senderName.GetData();
  if (wcscasecmp(name, L"btnClose") == 0) {
    TraceClick(msg);
    CancelRequests();
    Close(1);
  } else if (wcscasecmp(name, L"btnSuggest") == 0) {
    TraceClick(msg);
    ShowSuggestionBox(m_hWnd, m_mainWindow);
  } else if (wcscasecmp(name, L"btnRefresh") == 0) {
    TraceClick(msg);
    BuildView();
    Show(L"layoutLoadingFail", false);
    ShowLoading();
    RequestVersionLog();
  }
}

void CUpdateLogUI::OnFinalMessage(HWND window) {
  DuiLib::WindowImplBase::OnFinalMessage(window);
  CancelRequests();
  m_windowGone = true;
  FreeWhenIdle();
}

void CUpdateLogUI::FreeWhenIdle() {
  if (m_windowGone && m_staleLogReplies == 0 && m_staleLikesReplies == 0) delete this;
}

CUpdateLogUI* OpenVersionLog(HWND frame) {
  auto* log = new CUpdateLogUI;
  const HWND window = log->Create(frame, L"UpadteLogWindow", WS_POPUP | WS_VISIBLE, 0, 0, 0, 0, 0);
  if (window == nullptr) {
    delete log;
    return nullptr;
  }
  log->m_mainWindow = frame;
  PlaceOverFrame(window, frame);
  return log;
}
