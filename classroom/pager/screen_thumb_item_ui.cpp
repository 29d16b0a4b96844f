#include "classroom/pager/screen_thumb_item_ui.h"

#include <string>

#include "app/controls/gif_anim_ui.h"
#include "classroom/pager/frame_focus.h"
#include "classroom/pager/screen_pagger_ui.h"
#include "core/events/event_delegate.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/dui/option_ui.h"
#include "remote/jobs/slide_image_exporter.h"

namespace {

constexpr int kCardWidth = 97;
constexpr int kImageHeight = 75;
constexpr int kLabelHeight = 26;
constexpr int kCardInset = 2;
constexpr wchar_t kThumbGroup[] = L"ScreenThumbs";

}  // namespace

// The exporter copies its delegate; each copy finds the card by its pointer,
// which stays valid because the card cancels the job before it goes.
class CScreenThumbItemUI::CExportDelegate : public CEventDelegateBase {
 public:
  explicit CExportDelegate(CScreenThumbItemUI* card) : CEventDelegateBase(card) {}
  CEventDelegateBase* Copy() const override { return new CExportDelegate(*this); }
  bool Invoke(void* argument) override {
    static_cast<CScreenThumbItemUI*>(Object())->OnSlideExported(*static_cast<const CSlideImageResult*>(argument));
    return true;
  }
};

ComponentPtr CScreenThumbItemUI::MakeChain() {
  return std::make_unique<CScreenThumbnailComponent>(
      std::make_unique<CItemComponent>(std::make_unique<CMaskComponent>(nullptr), true));
}

CScreenThumbItemUI::CScreenThumbItemUI(int index) : CThumbnailItemUI(MakeChain()), m_index(index) {}

CScreenThumbItemUI::~CScreenThumbItemUI() {
  if (m_exportJob != 0) CSlideImageExporter::GetInstance()->CancelJob(m_exportJob);
}

void CScreenThumbItemUI::DoInit() {
  CThumbnailItemUI::DoInit();
  m_numberLabel = FindCardControl<DuiLib::COptionUI>(this, L"option_label");
  if (m_item != nullptr) {
    m_item->SetAttribute(L"hotimage", L"file='ScreenTool\\thumbnail\\item_bk_hot.png' corner='20,20,20,20'");
    m_item->OnSelected += DuiLib::MakeDelegate(this, &CScreenThumbItemUI::OnOptionSelected);
    m_item->SetGroup(kThumbGroup);
  }
  if (m_image != nullptr) m_image->SetBkImage(L"ScreenTool\\thumbnail\\item_bk_default.png");
  SetFixedWidth(kCardWidth);
  SetFixedHeight(kImageHeight + kLabelHeight + 2 * kCardInset);
  if (m_content != nullptr) m_content->SetFixedHeight(kImageHeight);
  if (DuiLib::CControlUI* label = FindCardControl(this, L"lay_label")) label->SetFixedHeight(kLabelHeight);
  if (m_numberLabel != nullptr) m_numberLabel->SetText(std::to_wstring(m_index + 1).c_str());
}

void CScreenThumbItemUI::Select() {
  if (m_item != nullptr) m_item->Selected(true);
}

bool CScreenThumbItemUI::IsSelected() const { return m_item != nullptr && m_item->IsSelected(); }

bool CScreenThumbItemUI::OnOptionSelected(void*) {
  if (m_numberLabel != nullptr && m_item != nullptr) m_numberLabel->Selected(m_item->IsSelected(), false);
  return true;
}

bool CScreenThumbItemUI::HandleNotify(DuiLib::TNotifyUI& notify) {
  if (notify.sType != L"click" || notify.pSender == nullptr || notify.pSender->GetName() != L"item") return true;
  CScreenPaggerUI::GoToSlide(m_index + 1);
  return true;
}

void CScreenThumbItemUI::LoadThumbnail() {
  OnThumbnailLoading();
  m_exportJob = CSlideImageExporter::GetInstance()->AddJob(kCurrentPresentationJob, 0, 0, CExportDelegate(this),
                                                           m_index + 1, m_index + 1, false, L"jpg");
  if (m_exportJob == 0) StopLoading();
}

void CScreenThumbItemUI::StopLoading() {
  auto* loading = FindCardControl<CGifAnimUI>(this, L"loading");
  if (loading != nullptr && loading->IsPlaying()) loading->StopGif();
  if (m_mask != nullptr) m_mask->SetVisible(false);
}

void CScreenThumbItemUI::OnSlideExported(const CSlideImageResult& result) {
  m_exportJob = 0;
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Export ErrorCode:%d!", result.status);
  StopLoading();
  if (result.status != kSlideImagesExported) return;
  const std::wstring name = L"Slide_" + std::to_wstring(result.first) + L"." + result.extension;
  const std::wstring path = JoinPath(result.folder, name);
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"Export Silde Path:%s!", path.c_str());
  OnThumbnailReady(path);
  FocusMainFrame();
}
