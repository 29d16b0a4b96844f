#include "resource/card/skin/course_item_ui.h"

#include "app/controls/toast.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/preview_dialog.h"
#include "cloud/download/cloud_download.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

//                               picture                                   icon                                kind second insert open local 1011 thumbnail
const SMediaKind kCourseKind{L"RightBar\\Item\\item_bg_course.png", L"RightBar\\Item\\bg_tit_class.png", 1, 124012, 1105, 0, 0, 1, true};
const SMediaKind kCoursePageKind{L"RightBar\\Item\\item_bg_image.png", L"RightBar\\Item\\bg_tit_pic.png", 3, 124012, 1105, 0, 240, 2, true};

constexpr int kCoursewareContent = 2;
constexpr int kCoursePictureHeight = 80;
constexpr int kPagePictureHeight = 130;
constexpr int kToolbarHeight = 30;
constexpr int kCourseInsertText = 118000;
constexpr int kNoAddressText = 123001;
constexpr int kToastMs = 2000;
constexpr int kPicture240 = 1;
constexpr int kCourseFile = 2;
constexpr int kPagePreviewType = 1;
constexpr int kPagePreviewStatistic = 1303;
constexpr int kStreamCapacity = 1024;

// The courseware card whose pages the item explorer lists now.
const CCourseItemUI* g_listedCourse = nullptr;

uint32_t StartCourseFile(const std::wstring& address, const std::wstring& identifier, const std::wstring& title,
                         const CHttpDelegateBase& progress, const CHttpDelegateBase& completion) {
  return ZVCloudDownloadCourseThumbnailsWithProgress(completion, address, identifier, title, kCourseFile, progress,
                                                     nullptr, L"");
}

}  // namespace

CCourseItemUI::CCourseItemUI() : CPhotoItemUI(kCourseKind) { SetContentKind(kCoursewareContent); }

CCourseItemUI::~CCourseItemUI() {
  if (g_listedCourse != this) return;
  g_listedCourse = nullptr;
  ExplorerServicesSlot::Get().ClearItemExplorer();
}

void CCourseItemUI::DoInit() {
  CPhotoItemUI::DoInit();
  if (m_second != nullptr) m_second->SetVisible(false);
  if (m_toolbar != nullptr) m_toolbar->SetFixedHeight(kToolbarHeight);
  SetImageHeight(kCoursePictureHeight);
}

void CCourseItemUI::SetData(CByteStream& stream) {
  const std::wstring title = stream.ReadWString();
  const std::wstring identifier = stream.ReadWString();
  SetPath(stream.ReadWString());
  const int32_t count = stream.ReadInt();
  m_pages.clear();
  // A count past the record reads empty addresses only until the record ends.
  for (int32_t page = 0; page < count && stream.position < stream.size; ++page) {
    m_pages.push_back(stream.ReadWString());
  }
  SetCloudIdentity(identifier, stream.ReadWString());
  SetCardName(title);
  SetGroup(L"CourseItem");
}

std::optional<std::wstring> CCourseItemUI::GetButtonText(int index) const {
  if (index == 0) return DuiLib::CLanguage::GetText(kCourseInsertText).GetData();
  return CPhotoItemUI::GetButtonText(index);
}

uint32_t CCourseItemUI::StartThumbnail(const CHttpDelegateBase& completion) {
  if (m_pages.empty()) return 0;
  return ZVCloudDownloadCourseThumbnails(completion, m_pages.front(), Identifier(), GetCardName(), kPicture240,
                                         nullptr, L"");
}

void CCourseItemUI::OnItemClick(DuiLib::TNotifyUI&) {
  IExplorerServices& explorer = ExplorerServicesSlot::Get();
  explorer.ShowItemExplorer();
  explorer.ClearItemExplorer();
  explorer.SetItemExplorerCount(0);
  g_listedCourse = this;
  if (m_pages.empty()) return;
  CByteStream fill(kStreamCapacity);
  fill.WritePointer(this);
  fill.WriteInt(static_cast<int32_t>(m_pages.size()));
  fill.WriteInt(0);
  for (const std::wstring& page : m_pages) fill.WriteWString(page);
  fill.position = 0;
  explorer.FillItemExplorer(kOldCoursePagesFill, fill);
  explorer.ShowItemExplorerLoading(false);
}

void CCourseItemUI::StartDownload(int mode, int, int) {
  if (GetPath().empty()) {
    ShowToast(DuiLib::CLanguage::GetText(kNoAddressText), false, kToastMs);
    return;
  }
  StartTrackedDownload(mode, [this](const CHttpDelegateBase& progress, const CHttpDelegateBase& completion) {
    return StartCourseFile(GetPath(), Identifier(), GetCardName(), progress, completion);
  });
}

void CCourseItemUI::DownloadToLocal() {
  if (!GetPath().empty()) CPhotoItemUI::DownloadToLocal();
}

uint32_t CCourseItemUI::StartLocalDownload(const CHttpDelegateBase& progress, const CHttpDelegateBase& completion) {
  return StartCourseFile(GetPath(), Identifier(), GetCardName(), progress, completion);
}

void CCourseItemUI::Insert(const std::wstring& path) {
  if (CPPTControllerManager* manager = InsertManager()) manager->InsertPPTByThread(path, 1, -1, 0, 0, nullptr);
}

CCourseSubItemUI::CCourseSubItemUI() : CPhotoItemUI(kCoursePageKind) {}

void CCourseSubItemUI::DoInit() {
  CPhotoItemUI::DoInit();
  SetImageHeight(kPagePictureHeight);
}

void CCourseSubItemUI::SetData(CByteStream& stream) {
  SetPath(stream.ReadWString());
  SetGroup(L"CourseSubItem");
}

uint32_t CCourseSubItemUI::StartThumbnail(const CHttpDelegateBase& completion) {
  const CCourseItemUI* parent = ParentCourse();
  if (parent == nullptr) return 0;
  return ZVCloudDownloadCourseThumbnails(completion, GetPath(), parent->Identifier(), parent->GetCardName(),
                                         kPicture240, nullptr, L"");
}

bool CCourseSubItemUI::HasCourseFile() const {
  if (ParentCourse() != nullptr && !ParentCourse()->GetPath().empty()) return true;
  ShowToast(DuiLib::CLanguage::GetText(kNoAddressText), false, kToastMs);
  return false;
}

void CCourseSubItemUI::OnToolbarButton(int index, DuiLib::TNotifyUI&) {
  if (!HasCourseFile()) return;
  if (index == 1) {
    ShowPreview();
  } else if (index == 0) {
    StartDownload(0, 1, 0);
  }
}

void CCourseSubItemUI::ShowPreview() {
  const CCourseItemUI& parent = *ParentCourse();
  if (parent.PageAddresses().empty()) return;
  CByteStream record(kStreamCapacity);
  record.WriteInt(PageIndex());
  record.WriteInt(0);
  record.WriteInt(static_cast<int32_t>(parent.PageAddresses().size()));
  for (const std::wstring& page : parent.PageAddresses()) record.WriteWString(page);
  record.WriteWString(parent.GetCardName());
  record.WriteWString(parent.Identifier());
  record.WriteWString(parent.GetPath());
  record.position = 0;
  SPreviewRequest request;
  request.content = SPreviewRequest::EContent::kCourseSubItem;
  request.record = &record;
  request.firstType = request.secondType = request.flag = kPagePreviewType;
  request.title = parent.GetCardName();
  PreviewDialogSlot::Get().Run(request);
  SetFocus();
  ReportStatistic(kPagePreviewStatistic);
}

void CCourseSubItemUI::StartDownload(int mode, int, int) {
  if (!HasCourseFile()) return;
  const CCourseItemUI& parent = *ParentCourse();
  StartTrackedDownload(mode, [&parent](const CHttpDelegateBase& progress, const CHttpDelegateBase& completion) {
    return StartCourseFile(parent.GetPath(), parent.Identifier(), parent.GetCardName(), progress, completion);
  });
}

void CCourseSubItemUI::Insert(const std::wstring& path) {
  const int slide = PageIndex() + 1;
  if (CPPTControllerManager* manager = InsertManager()) manager->InsertPPTByThread(path, slide, slide, 0, 0, nullptr);
}
