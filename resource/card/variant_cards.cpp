#include "resource/card/variant_cards.h"

#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/model/cloud_resource_model.h"
#include "core/events/event_bus.h"
#include "platform/dui/render_engine.h"

namespace {

constexpr int32_t kItemExplorerShownEvent = 1037;
constexpr const wchar_t* kNormalFrame = L"file='RightBar\\frame_c_normal_shadow.png' ytiled='true' corner='22,0,1,0'";
constexpr const wchar_t* kSelectedFrame = L"file='RightBar\\frame_c_selected_shadow.png' corner='28,42,2,10'";
constexpr const wchar_t* kBackgroundFrame = L"file='RightBar\\Explorer\\frame_b_bk.png' corner='14,14,14,14'";

bool IsNamedAny(const DuiLib::CControlUI* control, std::initializer_list<const wchar_t*> names) {
  if (control == nullptr) return false;
  for (const wchar_t* name : names) {
    if (control->GetName() == name) return true;
  }
  return false;
}

bool ModelIsCached(const IModel& model) {
  CZVCloudFileManager* cache = CZVCloudFileManager::GetInstance();
  const auto* resource = dynamic_cast<const CCloudResourceModel*>(&model);
  if (cache == nullptr || resource == nullptr) return false;
  switch (model.kind) {
    case 15: case 16: case 35:
      return cache->IsResourceCached(resource->updateText, resource->identifier);
    case 23: {
      std::wstring local;
      return cache->GetLocalPathForResource(resource->fileUrl, resource->updateText, &local, std::wstring());
    }
    default:
      return false;
  }
}

}  // namespace

void CResourceModelItemUI::DoInit() {
  CResourceItemExUI::DoInit();
  ModelHandle<IModel> model = GetHandler() != nullptr ? GetHandler()->GetModel() : ModelHandle<IModel>();
  if (!model) return;
  if (m_name != nullptr) {
    m_name->SetText(model->text.c_str());
    m_name->SetToolTip(model->text.c_str());
  }
  if (m_downloaded != nullptr) m_downloaded->SetVisible(ModelIsCached(*model.Get()));
}

CShadowItemUI::CShadowItemUI(ComponentPtr chain) : CResourceItemExUI(std::move(chain)) {
  CEventBus::GetInstance()->Subscribe(kItemExplorerShownEvent,
                                      MakeEventDelegate(this, &CShadowItemUI::OnItemExplorerShown));
}

CShadowItemUI::~CShadowItemUI() {
  CEventBus::GetInstance()->Unsubscribe(kItemExplorerShownEvent,
                                        MakeEventDelegate(this, &CShadowItemUI::OnItemExplorerShown));
}

void CShadowItemUI::ForwardToHandler(CStyleItemUI* card, CByteStream& stream) {
  if (card != nullptr && card->GetHandler() != nullptr) card->GetHandler()->ReadFrom(stream);
}

void CShadowItemUI::DoInit() {
  CResourceItemExUI::DoInit();
  m_shadowContent = FindCardControl(this, L"shadow_content");
}

bool CShadowItemUI::OnItemExplorerShown(SEventRecord* record) {
  m_shadow = record != nullptr && record->first != 0;
  Invalidate();
  return true;
}

void CShadowItemUI::PaintStatusImage(HDC hDC) {
  CResourceItemExUI::PaintStatusImage(hDC);
  if (!m_shadow) return;
  DrawImage(hDC, kBackgroundFrame);
  DrawImage(hDC, m_item != nullptr && m_item->IsSelected() ? kSelectedFrame : kNormalFrame);
}

bool CShadowItemUI::OnItemSelected(void*) {
  Invalidate();
  return true;
}

bool CShadowItemUI::HandleEvent(DuiLib::TEventUI& event) {
  CResourceItemExUI::HandleEvent(event);
  if (m_item != nullptr && IsNamedAny(event.pSender, {L"name", L"btn1", L"btn2"})) {
    DuiLib::TEventUI copy = event;
    m_item->Event(copy);
  }
  return true;
}

void CVRItemExUI::DoInit() {
  CResourceItemExUI::DoInit();
  m_first = FindCardControl(this, L"btn1");
  m_start = FindCardControl(this, L"btn_start");
  m_pause = FindCardControl(this, L"btn_pause");
  m_emptyTip = FindCardControl(this, L"lay_emptytip");
  if (IItemHandler* handler = GetHandler()) {
    if (handler->GetUrl().empty()) {
      SetToolbarEnabled(false);
      if (m_toolbar != nullptr) m_toolbar->SetVisible(false);
      if (m_emptyTip != nullptr) m_emptyTip->SetVisible(true);
    } else {
      std::wstring local;
      CZVCloudFileManager* cache = CZVCloudFileManager::GetInstance();
      if (cache == nullptr || !cache->GetLocalPathForResource(handler->GetUrl(), handler->GetMd5(),
                                                              &local, handler->GetUrlSuffix())) {
        ShowButtons(false, true, false);
      }
    }
  }
  SetDragFlag(false);
}

void CVRItemExUI::ShowButtons(bool first, bool start, bool pause) {
  if (m_first != nullptr) m_first->SetVisible(first);
  if (m_start != nullptr) m_start->SetVisible(start);
  if (m_pause != nullptr) m_pause->SetVisible(pause);
}

void CVRItemExUI::ShowProgress(bool show) {
  if (m_progress != nullptr) m_progress->SetVisible(show);
  if (m_tip != nullptr) m_tip->SetVisible(show);
}

bool CVRItemExUI::HandleNotify(DuiLib::TNotifyUI& notify) {
  CResourceItemExUI::HandleNotify(notify);
  IItemHandler* handler = GetHandler();
  if (handler == nullptr || notify.sType != L"click" || !IsNamedAny(notify.pSender, {L"btn_start", L"btn_pause"})) {
    return true;
  }
  handler->SetTrigger(this);
  DuiLib::TNotifyUI request = MakeRequest(notify.pSender->GetTag());
  request.sType = L"";
  handler->OnButton(request);
  return true;
}

void CVRItemExUI::OnResult(const CDownloadResult& progress) {
  CResourceItemExUI::OnResult(progress);
  ShowButtons(false, false, true);
}

void CVRItemExUI::OnCompleted(const CDownloadResult& result) {
  CResourceItemExUI::OnCompleted(result);
  if (result.code != 0) ShowProgress(false);
  ShowButtons(result.code == 0, result.code != 0, false);
}

void CVRItemExUI::OnStateChanged(const CDownloadResult& state) {
  CResourceItemExUI::OnStateChanged(state);
  switch (state.code) {
    case 1:
      ShowButtons(false, true, false);
      EndProgress();
      break;
    case 2:
      ShowButtons(false, false, true);
      break;
    case 3:
      ShowButtons(false, true, false);
      break;
    default:
      break;
  }
}
