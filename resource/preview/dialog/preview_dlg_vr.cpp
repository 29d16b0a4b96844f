// A VR resource in the preview dialog: its preview pictures in the strip, its
// description over the big picture, and the resource's own download, pause
// and insert. The dialog asks those of the resource's handler as the card's
// buttons do, and hears the handler's transfer through a holder it enters
// among the handler's cards; while that holder is in, the handler stays.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/text/program_paths.h"
#include "platform/dui/label_ui.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/dui/render_engine.h"
#include "resource/card/skin/preview_item_ui.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_holder.h"
#include "resource/preview/dialog/preview_dlg_ui.h"

namespace {

constexpr WPARAM kInsertButton = 1;
constexpr WPARAM kDownloadButton = 8;
constexpr WPARAM kPauseButton = 9;
constexpr int kExpandText = 128008;
constexpr int kCollapseText = 128009;
// Wider than this the one line cannot hold the description: the teacher may unfold it.
constexpr int kOneLineWidth = 1716;
constexpr int kCharactersPerLine = 46;
constexpr int kLineHeight = 22;
constexpr int kButtonPadding = 124;
// Where the description's box lies over the picture, folded and unfolded.
constexpr const wchar_t* kFoldedBox = L"0,363,610,488";
constexpr const wchar_t* kUnfoldedBox = L"0,278,610,488";
// The states a transfer reports besides its progress and its end.
constexpr int kTransferPaused = 1;
constexpr int kTransferResumed = 2;
constexpr int kTransferStopped = 3;

// The picture path a handler is given: a skin-relative picture is made whole.
std::wstring FullPicturePath(const std::wstring& picture) {
  std::error_code error;
  if (picture.empty() || std::filesystem::exists(ToFsPath(picture), error)) return picture;
  return std::wstring(DuiLib::CPaintManagerUI::GetResourcePath().GetData()) + picture;
}

}  // namespace

void CPreviewDlgUI::ShowVRResource(CByteStream& record) {
  record.position = 0;
  m_current = record.ReadInt();
  if (!HasRequiredControls() || m_strip == nullptr) return;
  StartLoading();
  SetShown(m_play, false);
  HoldVRHandler(static_cast<IItemHandler*>(record.ReadPointer()));
  const std::wstring description = record.ReadWString();
  const auto size = static_cast<uint32_t>(record.ReadInt());
  const bool cached = record.ReadInt() != 0;
  for (DuiLib::CControlUI* control : {m_insertAll, m_cancelInsert, m_insertPage, m_fullScreen, m_rightLayout}) {
    SetShown(control, false);
  }
  ShowVRButtons(cached, !cached, false);
  SetShown(m_descriptionLayer, true);
  ShowDescription(description);
  ShowFileSize(size);
  if (m_buttonPadding != nullptr) {
    m_buttonPadding->SetVisible(true);
    m_buttonPadding->SetFixedHeight(kButtonPadding);
  }
  const int count = record.ReadInt();
  m_strip->RemoveAll();
  m_strip->SetVisible(false);
  m_pages.clear();
  for (int picture = 0; picture < count && record.position < record.size; ++picture) {
    const std::wstring title = record.ReadWString();
    record.ReadWString();  // the identifier and the resource's address and access level: the handler's own
    record.ReadWString();
    record.ReadInt();
    const std::wstring address = record.ReadWString();
    m_pages.push_back({picture, address, title});
    AddStripCard(false, address, L"");
  }
  SelectCurrentCard(true, true);
}

// The handler is the card's, which may go while the dialog runs: the dialog's
// holder keeps the handler from ending with it, and it is only used while it lives.
void CPreviewDlgUI::HoldVRHandler(IItemHandler* handler) {
  LeaveVRHandler();
  auto* life = dynamic_cast<IListener*>(handler);
  if (life == nullptr) return;
  m_vrHandler = handler;
  m_vrHandlerLife = SListenerRef::Of(life);
  m_vrHolder = std::make_unique<CPreviewHolder>(*this, [] { return true; });
  handler->Add(m_vrHolder.get());
}

// Only leaves: the dialog runs inside the handler's own preview button, which must find its handler after it.
void CPreviewDlgUI::LeaveVRHandler() {
  IItemHandler* handler = LiveVRHandler();
  m_vrHandler = nullptr;
  m_vrHandlerLife = {};
  if (handler != nullptr && m_vrHolder) m_vrHolder->Leave(handler);
  m_vrHolder.reset();
}

IItemHandler* CPreviewDlgUI::LiveVRHandler() const { return m_vrHandlerLife.IsLive() ? m_vrHandler : nullptr; }

void CPreviewDlgUI::ShowDescription(const std::wstring& description) {
  for (DuiLib::CLabelUI* label : {m_description, m_expandedDescription}) {
    if (label != nullptr) label->SetAttribute(L"multiline", L"true");
  }
  if (description.empty() || m_description == nullptr) return;
  m_description->SetText(description.c_str());
  m_description->SetToolTip(description.c_str());
  if (m_expandedDescription != nullptr) m_expandedDescription->SetText(description.c_str());
  const auto measure = [&](const std::wstring& text) {
    return DuiLib::CRenderEngine::GetTextSize(m_PaintManager.GetPaintDC(), &m_PaintManager, text.c_str(),
                                              m_description->GetFont(), 0)
        .cx;
  };
  const int width = measure(description);
  const int character = std::max(1, static_cast<int>(measure(L"一")));
  if (width > kOneLineWidth) SetShown(m_expandButton, true);
  if (m_expandedDescription != nullptr) {
    m_expandedDescription->SetFixedHeight((width / (character * kCharactersPerLine) + 1) * kLineHeight);
  }
}

void CPreviewDlgUI::ToggleDescription() {
  if (m_expandButton == nullptr) return;
  const bool unfold = !m_descriptionExpanded;
  const wchar_t* const look = unfold ? L"Preview\\btnDown" : L"Preview\\btnUp";
  m_expandButton->SetAttribute(L"normalimage", (std::wstring(look) + L"_normal.png").c_str());
  m_expandButton->SetAttribute(L"hotimage", (std::wstring(look) + L"_hot.png").c_str());
  m_expandButton->SetAttribute(L"pushedimage", (std::wstring(look) + L"_push.png").c_str());
  m_expandButton->SetText(DuiLib::CLanguage::GetText(unfold ? kCollapseText : kExpandText).GetData());
  SetShown(m_expandedLayer, unfold);
  SetShown(m_description, !unfold);
  if (m_descriptionBox != nullptr) m_descriptionBox->SetAttribute(L"pos", unfold ? kUnfoldedBox : kFoldedBox);
  m_descriptionExpanded = unfold;
}

void CPreviewDlgUI::ShowVRButtons(bool insert, bool download, bool pause) {
  SetShown(m_insertVR, insert);
  SetShown(m_downloadVR, download);
  SetShown(m_pauseVR, pause);
}

// What the card's own buttons ask: the first picture stands for the resource on the slide.
void CPreviewDlgUI::PressVRButton(WPARAM code) {
  IItemHandler* handler = LiveVRHandler();
  if (handler == nullptr) return;
  CPreviewItemUI* first = StripCard(0);
  DuiLib::CControlUI* image = first != nullptr ? m_PaintManager.FindSubControlByName(first, L"image") : nullptr;
  const std::wstring picture = image != nullptr ? FullPicturePath(image->GetBkImage().GetData()) : std::wstring();
  const RECT box = image != nullptr ? image->GetPos() : RECT{};
  DuiLib::TNotifyUI request;
  request.pSender = first;
  request.sType = picture.c_str();
  request.ptMouse = {-1, -1};
  request.wParam = code;
  request.lParam = image != nullptr ? (static_cast<LPARAM>(box.bottom - box.top) << 16) | (box.right - box.left) : -1;
  handler->SetTrigger(m_vrHolder.get());
  handler->OnButton(request);
}

void CPreviewDlgUI::OnInsertVR() { PressVRButton(kInsertButton); }

void CPreviewDlgUI::OnDownloadVR() { PressVRButton(kDownloadButton); }

void CPreviewDlgUI::OnPauseVR() { PressVRButton(kPauseButton); }

void CPreviewDlgUI::OnResult(const CDownloadResult& progress) {
  ShowProgress(progress.progress);
  if (m_kind == kVRResource) ShowVRButtons(false, false, true);
}

void CPreviewDlgUI::OnCompleted(const CDownloadResult& result) {
  SetShown(m_progress, false);
  if (m_kind == kVRResource) ShowVRButtons(result.code == 0, result.code != 0, false);
}

// A stopped transfer left the resource where it was, not in the cache: the
// teacher may fetch it again, as after a pause.
void CPreviewDlgUI::OnStateChanged(const CDownloadResult& state) {
  if (m_kind != kVRResource) return;
  if (state.code == kTransferResumed) {
    ShowVRButtons(false, false, true);
  } else if (state.code == kTransferPaused || state.code == kTransferStopped) {
    SetShown(m_progress, false);
    ShowVRButtons(false, true, false);
  }
}
