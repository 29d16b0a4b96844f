#include "resource/preview/background/ppt_background_preview_ui.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "core/events/event_bus.h"
#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "core/text/text_helpers.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/render_engine.h"
#include "platform/win/debug_output.h"
#include "platform/win/native_path.h"
#include "platform/win/window_placement.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/style_item_ui.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/full/ppt_background_full_preview_ui.h"
#include "resource/preview/host/super_edit_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"PPTBackgroundPreview\\PPTBackgroundPreview.xml";
constexpr int kPictureRefused = 123003;
constexpr int kFetchFailed = 123038;
constexpr int kLastPage = 190004;
constexpr int kFirstPage = 190005;

// The answer of the placeholder a current-slide apply puts on the slide first.
class CPlaceholderInserted : public CEventDelegateBase {
 public:
  explicit CPlaceholderInserted(CPPTBackgroundPreviewUI* preview, bool (CPPTBackgroundPreviewUI::*answer)(CByteStream&))
      : CEventDelegateBase(preview), m_answer(answer) {}
  CEventDelegateBase* Copy() const override { return new CPlaceholderInserted(*this); }
  bool Invoke(void* argument) override {
    auto* record = static_cast<SCompletionRecord*>(argument);
    CByteStream empty(4);
    return (static_cast<CPPTBackgroundPreviewUI*>(Object())->*m_answer)(
        record != nullptr && record->result != nullptr ? *record->result : empty);
  }

 private:
  bool (CPPTBackgroundPreviewUI::*m_answer)(CByteStream&);
};

// A picture that reads as empty would become an empty background.
bool Readable(const std::wstring& path) {
  const SIZE size = DuiLib::CRenderEngine::GetImageSize(path.c_str());
  return size.cx > 0 && size.cy > 0;
}

}  // namespace

CPPTBackgroundPreviewUI* CPPTBackgroundPreviewUI::GetInstance() {
  return MadeOnceUnderLock<CPPTBackgroundPreviewUI>([] { return new CPPTBackgroundPreviewUI(); });
}

CPPTBackgroundPreviewUI::CPPTBackgroundPreviewUI()
    : CPreviewPane(*CSuperEditStateWindow::GetInstance(), kSkin, kContentTag, L"CPPTBackgroundPreviewUI"),
      m_host(*CSuperEditStateWindow::GetInstance()),
      m_holder(std::make_unique<CPreviewHolder>(*this, [this] { return HasContent(); })) {
  CEventBus::GetInstance()->Subscribe(kChapterChangedEvent,
                                      MakeEventDelegate(this, &CPPTBackgroundPreviewUI::OnChapterChanged));
}

CPPTBackgroundPreviewUI::~CPPTBackgroundPreviewUI() {
  CEventBus::GetInstance()->Unsubscribe(kChapterChangedEvent,
                                        MakeEventDelegate(this, &CPPTBackgroundPreviewUI::OnChapterChanged));
  LeaveHandler();
}

void CPPTBackgroundPreviewUI::ClearItems() {
  for (const SBackgroundEntry& entry : m_entries) {
    if (entry.card != nullptr) entry.card->OnDestroy -= this;
  }
  m_entries.clear();
}

// A card that goes (the panel reloaded) may take its handler with it: the
// entry forgets both, and the preview no longer follows that handler.
bool CPPTBackgroundPreviewUI::OnCardDestroyed(void* card) {
  for (SBackgroundEntry& entry : m_entries) {
    if (entry.card != card) continue;
    if (entry.handler == m_handler) LeaveHandler();
    entry = SBackgroundEntry{entry.title, entry.size, nullptr, nullptr};
  }
  return true;
}

void CPPTBackgroundPreviewUI::AddItem(CByteStream& record) {
  SBackgroundEntry entry;
  entry.title = record.ReadWString();
  entry.size = record.ReadInt();
  entry.handler = static_cast<IItemHandler*>(record.ReadPointer());
  entry.card = static_cast<CStyleItemUI*>(record.ReadPointer());
  if (entry.card != nullptr) entry.card->OnDestroy += DuiLib::MakeDelegate(this, &CPPTBackgroundPreviewUI::OnCardDestroyed);
  m_entries.push_back(std::move(entry));
}

void CPPTBackgroundPreviewUI::Create() {
  if (IsMounted()) {
    m_host.PlaceOverFrame(true);
    return;
  }
  if (MountContent()) ShowPreviewWindow(m_host);
}

void CPPTBackgroundPreviewUI::FindControls() {
  auto find = [this](const wchar_t* name) { return Find(name); };
  m_loading = find(L"loadinglayout");
  m_imageArea = dynamic_cast<DuiLib::CContainerUI*>(find(L"imagelayout"));
  m_image = find(L"image");
  m_name = dynamic_cast<DuiLib::CLabelUI*>(find(L"image_name"));
  m_size = dynamic_cast<DuiLib::CLabelUI*>(find(L"file_size"));
  m_insert = find(L"btn_insert");
  m_insertAll = find(L"btn_insertallpage");
  m_restore = find(L"btn_restore");
  if (m_imageArea != nullptr) m_imageArea->OnSize += DuiLib::MakeDelegate(this, &CPPTBackgroundPreviewUI::OnImageAreaSize);
}

// The full-screen twin steps through this preview's backgrounds.
void CPPTBackgroundPreviewUI::BindHostSources() { CPPTBackgroudFullPreviewUI::GetInstance()->SetListener(this); }

void CPPTBackgroundPreviewUI::LeaveHandler() { m_holder->Leave(m_handler); }

void CPPTBackgroundPreviewUI::SetCurrentItem(size_t index) {
  OutputDebugStringW(L"0728SetCurItem++");
  if (index >= m_entries.size()) return;
  m_current = index;
  m_picturePath.clear();
  m_pictureSize = {};
  if (!m_fullScreen) Create();
  if (m_root == nullptr) return;
  for (DuiLib::CControlUI* button : {m_insert, m_insertAll}) SetEnabled(button, false);
  const SBackgroundEntry& entry = m_entries[index];
  if (m_name != nullptr) m_name->SetText(entry.title.c_str());
  if (m_size != nullptr) m_size->SetText(FormatByteSize(static_cast<uint32_t>(std::max(entry.size, 0))).c_str());
  LeaveHandler();
  m_handler = entry.handler;
  if (m_handler == nullptr) return;
  m_handler->Add(m_holder.get());
  m_resourceId = m_handler->GetIdentifier();
  if (m_loading != nullptr) m_loading->SetVisible(true);
  CPPTBackgroudFullPreviewUI& twin = *CPPTBackgroudFullPreviewUI::GetInstance();
  if (twin.IsOnShow()) twin.ShowLoading();
  m_handler->SetTrigger(entry.card);
  DuiLib::TNotifyUI fetch;
  fetch.wParam = kFetchButton;
  m_handler->OnButton(fetch);
}

void CPPTBackgroundPreviewUI::OnCompleted(const CDownloadResult& result) {
  EndLoading();
  if (result.code != 0) {
    SetButtonsEnabled(false);
    ShowPreviewToast(kFetchFailed);
    return;
  }
  if (m_handler != nullptr && m_handler->GetIdentifier() == m_resourceId) ShowImage(result.path);
}

void CPPTBackgroundPreviewUI::EndLoading() {
  for (DuiLib::CControlUI* button : {m_insert, m_insertAll}) SetEnabled(button, true);
  if (m_loading != nullptr) m_loading->SetVisible(false);
  CPPTBackgroudFullPreviewUI& twin = *CPPTBackgroudFullPreviewUI::GetInstance();
  if (twin.IsOnShow()) twin.ShowPreview();
}

void CPPTBackgroundPreviewUI::ShowImage(const std::wstring& path) {
  m_picturePath = path;
  m_pictureSize = DuiLib::CRenderEngine::GetImageSize(path.c_str());
  // The list gives no size; the fetched file tells it.
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(orva::win::NativePath(path), error);
  if (m_current < m_entries.size() && m_entries[m_current].size <= 0 && !error) {
    m_entries[m_current].size = static_cast<int32_t>(std::min<uintmax_t>(bytes, INT32_MAX));
    if (m_size != nullptr) m_size->SetText(FormatByteSize(static_cast<uint32_t>(m_entries[m_current].size)).c_str());
  }
  FitPicture();
  SetButtonsEnabled(true);
  CPPTBackgroudFullPreviewUI& twin = *CPPTBackgroudFullPreviewUI::GetInstance();
  if (twin.IsOnShow()) twin.SetImage(m_picturePath);
}

void CPPTBackgroundPreviewUI::OpenFullPreview() {
  if (m_picturePath.empty()) return;
  m_fullScreen = true;
  CPPTBackgroudFullPreviewUI::GetInstance()->SetImage(m_picturePath);
}

void CPPTBackgroundPreviewUI::FitPicture() {
  if (m_imageArea == nullptr || m_image == nullptr || m_picturePath.empty()) return;
  const RECT area = m_imageArea->GetPos();
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 && height <= 0) return;
  const auto [w, h] = FitImageSize(m_pictureSize, width, height);
  m_image->SetBkImage(m_picturePath.c_str());
  m_image->SetFixedWidth(w);
  m_image->SetFixedHeight(h);
  m_imageArea->SetInset({(width - w) / 2, (height - h) / 2, (width - w) / 2, (height - h) / 2});
}

bool CPPTBackgroundPreviewUI::OnImageAreaSize(void*) {
  FitPicture();
  return true;
}

void CPPTBackgroundPreviewUI::SetButtonsEnabled(bool enabled) {
  if (m_imageArea != nullptr) m_imageArea->SetVisible(enabled);
  for (DuiLib::CControlUI* button : {m_insert, m_insertAll}) SetEnabled(button, enabled);
}

void CPPTBackgroundPreviewUI::InsertCurrent() {
  if (m_picturePath.empty()) return;
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (manager == nullptr || !Readable(m_picturePath)) {
    ShowPreviewToast(kPictureRefused);
    return;
  }
  auto holder = std::make_unique<CEventDelegateList>();
  holder->Add(CPlaceholderInserted(this, &CPPTBackgroundPreviewUI::OnPlaceholderInserted));
  manager->InsertPlaceHolderByThread(m_picturePath, -1, -1, -1, -1, 0, std::move(holder));
}

// The placeholder is in: it goes again, and the slide takes the background.
bool CPPTBackgroundPreviewUI::OnPlaceholderInserted(CByteStream& result) {
  result.position = 0;
  result.ReadInt();
  const int slide = result.ReadInt();
  const int placeholder = result.ReadInt();
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (manager == nullptr) return true;
  manager->RemovePlaceHolderByThread(slide, placeholder);
  manager->SetBackgroundPictureByThread(m_picturePath, 0, 0, 0);
  return true;
}

void CPPTBackgroundPreviewUI::InsertAll() {
  if (m_picturePath.empty()) return;
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (manager == nullptr || !Readable(m_picturePath)) {
    ShowPreviewToast(kPictureRefused);
    return;
  }
  manager->SetBackgroundPictureByThread(m_picturePath, 0, 0, 1);
}

void CPPTBackgroundPreviewUI::OnPrevious() {
  if (m_current == 0) {
    ShowPreviewToast(kFirstPage);
    return;
  }
  SetButtonsEnabled(false);
  SetCurrentItem(m_current - 1);
}

void CPPTBackgroundPreviewUI::OnNext() {
  if (m_current + 1 >= m_entries.size()) {
    ShowPreviewToast(kLastPage);
    return;
  }
  SetButtonsEnabled(false);
  SetCurrentItem(m_current + 1);
}

bool CPPTBackgroundPreviewUI::OnChapterChanged(SEventRecord*) {
  LeaveHandler();
  m_host.HideWindow();
  return true;
}

void CPPTBackgroundPreviewUI::ForgetContent() {
  CPPTBackgroudFullPreviewUI& twin = *CPPTBackgroudFullPreviewUI::GetInstance();
  if (twin.Listener() == this) twin.SetListener(nullptr);
  m_loading = m_image = m_insert = m_insertAll = m_restore = nullptr;
  m_imageArea = nullptr;
  m_name = m_size = nullptr;
  LeaveHandler();
}

void CPPTBackgroundPreviewUI::Step(int direction) {
  if (direction < 0) {
    OnPrevious();
  } else {
    OnNext();
  }
}

void CPPTBackgroundPreviewUI::Close() {
  SetButtonsEnabled(false);
  m_host.HideWindow();
}

void CPPTBackgroundPreviewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr || msg.sType != L"click" || msg.pSender == nullptr) return;
  if (TakeFrameClick(msg)) return;
  if (IsNamed(msg.pSender, L"btn_insertallpage")) {
    InsertAll();
  } else if (IsNamed(msg.pSender, L"btn_restore")) {
    msg.pSender->SetVisible(false);
  }
}
