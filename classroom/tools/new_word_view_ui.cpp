#include "classroom/tools/new_word_view_ui.h"

#include "app/controls/control_factory.h"
#include "app/controls/gif_anim_ui.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/current/current_chapter.h"
#include "cloud/model/model_decoders.h"
#include "cloud/url/resource_query_urls.h"
#include "net/download_result.h"
#include "net/http_task_manager.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/rich_edit_ui.h"
#include "platform/dui/tile_layout_ui.h"
#include "resource/card/card_factory.h"
#include "resource/card/live_http_delegate.h"

namespace {

constexpr DWORD kReceivesMouse = 0x01010101;

template <typename Control>
Control* Part(DuiLib::CContainerUI& view, const wchar_t* name) {
  return dynamic_cast<Control*>(view.FindSubControl(name));
}

void ShowIf(DuiLib::CControlUI* part, bool shown) {
  if (part) part->SetVisible(shown);
}

}  // namespace

CNewWordViewUI::~CNewWordViewUI() {
  if (CHttpTaskManager* engine = CCloudRequestList::GetInstance()->Engine()) {
    for (uint32_t task : m_pending) engine->CancelTask(task);
  }
  if (m_pManager) m_pManager->RemoveNotifier(this);
}

DuiLib::CControlUI* CNewWordViewUI::CreateControl(const wchar_t* className) { return CreateProgramControl(className); }

void CNewWordViewUI::Init() {
  CInstrumentView::Init();
  SetFloat(true);
  if (GetBkImage().IsEmpty()) SetBkColor(kReceivesMouse);
  m_pChapterCards = Part<DuiLib::CTileLayoutUI>(*this, L"newwordnormalcontent");
  m_pSearchResults = Part<DuiLib::CTileLayoutUI>(*this, L"newwordsearchcontent");
  m_pSearchBox = Part<DuiLib::CRichEditUI>(*this, L"editsearch");
  m_pLoading = Part<CGifAnimUI>(*this, L"GifLoading");
  m_pMask = FindSubControl(L"mask");
  m_pBack = FindSubControl(L"btnBack");
  m_pFailure = FindSubControl(L"failcontent");
  if (m_pManager) m_pManager->AddNotifier(this);
  if (m_pSearchBox) m_pSearchBox->OnNotify += DuiLib::MakeDelegate(this, &CNewWordViewUI::OnSearchBoxEvent);
}

// While the teacher types, the bar does not raise itself over the box.
bool CNewWordViewUI::OnSearchBoxEvent(void* message) {
  auto* notify = static_cast<DuiLib::TNotifyUI*>(message);
  CScreenInstrumentUI* bar = CScreenInstrumentUI::Current();
  if (!bar) return true;
  if (notify->sType == L"setfocus") bar->StopTopMostTimer();
  if (notify->sType == L"killfocus") bar->StartTopMostTimer();
  return true;
}

void CNewWordViewUI::SetVisible(bool visible) {
  CInstrumentView::SetVisible(visible);
  if (!visible || m_bLoaded) return;
  m_bLoaded = true;
  StartLoading();
  const std::wstring chapter = GetCurrentChapterGuid();
  if (chapter.empty()) {
    StopLoading();
    return;
  }
  Ask(chapter, L"", &CNewWordViewUI::OnChapterCardsReply);
}

bool CNewWordViewUI::Search() {
  const std::wstring keyword = m_pSearchBox ? m_pSearchBox->GetText().Str() : std::wstring();
  if (keyword.empty()) return false;
  Show(EShown::kNothing);
  StartLoading();
  Ask(L"", keyword, &CNewWordViewUI::OnSearchReply);
  return true;
}

void CNewWordViewUI::Ask(const std::wstring& chapter, const std::wstring& keyword,
                         bool (CNewWordViewUI::*reply)(void*)) {
  const std::wstring path = BuildNewWordQueryUrl(chapter, keyword, 0, kPageSize, 0, 0);
  if (const uint32_t task = ZVCloudDownload(path, MakeLiveHttpDelegate(this, reply), nullptr, true)) {
    m_pending.push_back(task);
  } else {
    (this->*reply)(nullptr);
  }
}

bool CNewWordViewUI::FillCards(DuiLib::CTileLayoutUI* tiles, const void* answer, size_t& cards) {
  const auto* reply = static_cast<const CDownloadResult*>(answer);
  if (reply) std::erase(m_pending, reply->taskId);
  std::vector<ModelHandle<IModel>> models;
  const bool arrived = reply && reply->code == 0 && reply->data;
  StopLoading();
  if (!arrived || !ParseNewWordModels(reply->data, models, static_cast<int>(reply->length), kNewWordCardKind)) {
    return false;
  }
  cards = 0;
  if (!tiles) return true;
  tiles->RemoveAll();
  for (const ModelHandle<IModel>& model : models) {
    CResourceModelItemUI* card = CreateResourceModelItem(model);
    if (!card) continue;
    tiles->Add(card);
    card->SetFixedHeight(kCardHeight);
    card->SetFixedWidth(kCardWidth);
    ++cards;
  }
  return true;
}

// A chapter that could not be listed leaves the view empty, without the failure panel.
bool CNewWordViewUI::OnChapterCardsReply(void* reply) {
  size_t cards = 0;
  if (!FillCards(m_pChapterCards, reply, cards)) return false;
  Show(EShown::kChapterCards);
  return true;
}

bool CNewWordViewUI::OnSearchReply(void* reply) {
  size_t cards = 0;
  const bool filled = FillCards(m_pSearchResults, reply, cards);
  Show(filled && cards > 0 ? EShown::kSearchResults : EShown::kFailure);
  return filled;
}

void CNewWordViewUI::Show(EShown shown) {
  m_shown = shown;
  ShowIf(m_pFailure, shown == EShown::kFailure);
  ShowIf(m_pSearchResults, shown == EShown::kSearchResults);
  ShowIf(m_pChapterCards, shown == EShown::kChapterCards);
  ShowIf(m_pBack, shown == EShown::kSearchResults || shown == EShown::kFailure);
}

void CNewWordViewUI::StartLoading() {
  ShowIf(m_pMask, true);
  if (m_pLoading) m_pLoading->PlayGif();
}

void CNewWordViewUI::StopLoading() {
  ShowIf(m_pMask, false);
  if (m_pLoading) m_pLoading->StopGif();
}

bool CNewWordViewUI::Holds(DuiLib::CControlUI* control) const {
  for (DuiLib::CControlUI* up = control; up; up = up->GetParent()) {
    if (up == this) return true;
  }
  return false;
}

bool CNewWordViewUI::IsLoading() const { return m_pMask && m_pMask->IsVisible(); }

void CNewWordViewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (msg.sType != L"click" || !msg.pSender) return;
  const DuiLib::CDuiString name = msg.pSender->GetName();
  if (!Holds(msg.pSender)) return;
  if (wcscasecmp(name.Str().c_str(), L"btnclose") == 0) {
    HideView();
  } else if (wcscasecmp(name.Str().c_str(), L"btnsearch") == 0) {
    Search();
  } else if (wcscasecmp(name.Str().c_str(), L"btnback") == 0) {
    Show(EShown::kChapterCards);
  }
}
