/*
 * Puts a cloud picture behind a slide, choosing between two pictures by the slide's shape. A drop
 * passes through two waits: the placeholder's answer starts a slide size request, and the size
 * answer picks the address and starts the download. The finished download then sets the
 * background. Between the two waits a counter of open size requests holds back the handler's
 * release, and the current download decides which of several drops goes on.
 */
#include "resource/kinds/cloud_ppt_background_handler.h"

#include <memory>
#include <vector>

#include "app/services/resource_neighbours.h"
#include "cloud/statistics/statistics.h"
#include "core/events/event_delegate.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/kinds/preview_cards.h"

namespace {

constexpr int kBackgroundInsertedEvent = 1101;
constexpr const wchar_t* kWideNameSuffix = L"_16x9";

// The 52 answer reaches its holder on the main window's thread; the handler is
// kept alive by its count of size requests until then.
class CSlideSizeAnswer : public CEventDelegateBase {
 public:
  CSlideSizeAnswer(CCloudPPTBackgroundHandler* handler, SPlaceholderResult placed)
      : CEventDelegateBase(handler), m_handler(handler), m_placed(placed) {}
  CEventDelegateBase* Copy() const override { return new CSlideSizeAnswer(*this); }
  bool Invoke(void* argument) override {
    auto* record = static_cast<SCompletionRecord*>(argument);
    // A missing record or result is replaced by an empty stream, so OnSlideSize still runs and
    // lowers the request count.
    CByteStream empty(4);
    CByteStream& answer = record != nullptr && record->result != nullptr ? *record->result : empty;
    m_handler->OnSlideSize(m_placed, answer);
    return true;
  }

 private:
  CCloudPPTBackgroundHandler* m_handler;
  SPlaceholderResult m_placed;
};

}  // namespace

void CCloudPPTBackgroundHandler::ReadFrom(CByteStream& stream) {
  // The reads must keep the order of WriteTo, title before identifier; BuildKey comes last, once
  // the fields are filled.
  m_title = stream.ReadWString();
  m_identifier = stream.ReadWString();
  m_firstNumber = stream.ReadInt();
  m_secondNumber = stream.ReadInt();
  m_url = stream.ReadWString();
  m_wideAddress = stream.ReadWString();
  m_md5 = stream.ReadWString();
  m_accessLevel = stream.ReadInt();
  m_metadata.SetItemText(stream.ReadWString());
  BuildKey();
}

void CCloudPPTBackgroundHandler::WriteTo(CByteStream& stream) const {
  stream.WriteWString(m_title);
  stream.WriteWString(m_identifier);
  stream.WriteInt(m_firstNumber);
  stream.WriteInt(m_secondNumber);
  stream.WriteWString(m_url);
  stream.WriteWString(m_wideAddress);
  stream.WriteWString(m_md5);
  stream.WriteInt(m_accessLevel);
  stream.WriteWString(m_metadata.ItemText());
}

void CCloudPPTBackgroundHandler::OnClick(const std::wstring& text) {
  CCloudResourceHandler::OnClick(text);
  // A click is replayed as a press of the preview button, so both take the same path.
  DuiLib::TNotifyUI preview{};
  preview.wParam = kPreviewButton;
  OnButton(preview);
}

void CCloudPPTBackgroundHandler::LoadThumbnail(const std::wstring&) {
  if (!m_url.empty()) StartThumbnailDownload(m_url);
}

void CCloudPPTBackgroundHandler::OnThumbnailLoaded(const CDownloadResult* thumbnail) {
  // Listeners hear of failures too, but a failed load leaves the last good path in
  // m_thumbnailPath.
  NotifyThumbnailListeners(thumbnail);
  if (thumbnail != nullptr && thumbnail->code == 0) m_thumbnailPath = thumbnail->path;
}

void CCloudPPTBackgroundHandler::InsertAt(DuiLib::TNotifyUI& request) { InsertPlaceHolderAtCardSize(request); }

void CCloudPPTBackgroundHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  switch (request.wParam) {
    case kInsertButton:
      InsertAt(request);
      break;
    case kPreviewButton: {
      int current = 0;
      const std::vector<DuiLib::CControlUI*> cards = CardsBeside(GetTrigger(), L"CCloudPPTBackgroundHandler", current);
      if (!cards.empty()) ResourcePreviewsSlot::Get().OpenBackgroundPreview(cards, current);
      break;
    }
    case kPreviewPictureButton:
      // The preview follows the fetch as one of the holders; one fetch at a time.
      if (GetDownloadId() == nullptr) StartListedDownload(RequestOf(kKind, kPictureSize), nullptr);
      break;
    default:
      break;
  }
}

bool CCloudPPTBackgroundHandler::OnPlaceHolderInserted(CByteStream& result) {
  CCloudResourceHandler::OnPlaceHolderInserted(result);
  const SPlaceholderResult placed = SPlaceholderResult::Read(result);
  if (placed.success == 0) {
    Release();
    return true;
  }
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (GetDownloadId() != nullptr || manager == nullptr) {
    // One download per background: a second drop while it runs leaves nothing behind.
    RemovePlaceHolder(placed.slide, placed.placeholder);
    Release();
    return true;
  }
  // Raised before the request goes out, so CanRelease already refuses when the answer comes.
  ++m_sizeRequests;
  auto holder = std::make_unique<CEventDelegateList>();
  holder->Add(CSlideSizeAnswer(this, placed));
  // A refused command still answers its holder (with a failure), which ends the count.
  manager->GetSlideSizeByThread(0, std::move(holder));
  return true;
}

void CCloudPPTBackgroundHandler::OnSlideSize(const SPlaceholderResult& placed, CByteStream& answer) {
  // Lowered before the early exit below; otherwise Release() there would meet a CanRelease that
  // still counts this very request.
  --m_sizeRequests;
  answer.position = 0;
  const int success = answer.ReadInt();
  const int width = answer.ReadInt();
  const int height = answer.ReadInt();
  // Without the slide's size, or behind a second drop whose size came first, the placeholder goes.
  if (success == 0 || GetDownloadId() != nullptr) {
    RemovePlaceHolder(placed.slide, placed.placeholder);
    Release();
    return;
  }
  SAssetRequest request = RequestOf(kKind, kPictureSize);
  request.address = AddressForSlide(width, height);
  // The cache names a file by its resource: the two pictures of one background must not share a name.
  if (request.address != m_url) request.identifier += kWideNameSuffix;
  StartInsertDownload(placed, std::move(request), DuiLib::CDelegate(this, &CCloudPPTBackgroundHandler::InsertBackground));
}

std::wstring CCloudPPTBackgroundHandler::AddressForSlide(int width, int height) const {
  // A slide of 1920 by 1080 gives 1.7778 and takes the wide picture, and so does 1366 by 768 with
  // 1.7786. A slide of 1024 by 768 gives 1.3333 and takes the default one. A height of zero or
  // less counts as ratio 0, which avoids the division and also ends at the default.
  const double ratio = height > 0 ? static_cast<double>(width) / height : 0.0;
  return ratio > 1.77 && ratio < 1.78 ? m_wideAddress : m_url;
}

bool CCloudPPTBackgroundHandler::CanRelease() const {
  // Both conditions are needed: while a size is being asked for, no download exists yet that could
  // show the handler is busy.
  return m_sizeRequests <= 0 && CCloudResourceHandler::CanRelease();
}

// It is static and works from the parameters alone, which it deletes at the end whether or not the
// download could be inserted.
bool CCloudPPTBackgroundHandler::InsertBackground(void* argument) {
  auto* parameters = static_cast<CInsertParamer*>(static_cast<CInvokeParamer*>(argument));
  if (InsertableResult(*parameters)) {
    if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
      manager->SetBackgroundPictureByThread(parameters->GetResult()->path, parameters->GetInsertData(),
                                            parameters->GetPlaceHolder(), 1);
    }
    CStatistics::GetInstance()->ReportEvent(kBackgroundInsertedEvent);
  }
  parameters->ClearResult();
  delete parameters;
  return true;
}
