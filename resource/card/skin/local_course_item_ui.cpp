#include "resource/card/skin/local_course_item_ui.h"

#include <cstdio>
#include <filesystem>

#include "app/controls/toast.h"
#include "app/services/host_mode_word.h"
#include "app/services/owners/explorer_services.h"
#include "app/services/preview_dialog.h"
#include "app/services/shell_opener.h"
#include "app/services/show_services.h"
#include "app/settings/cloud_cache_root.h"
#include "app/tools/zip_library.h"
#include "core/files/file_helpers.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/dui/option_ui.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/card/skin/open_file_copy_data.h"

namespace {

//                                picture                                   height icon                                second
const SLocalKind kLocalCourse{L"RightBar\\Item\\item_bg_course.png", 110, L"RightBar\\Item\\bg_tit_class.png", 124012};

constexpr int kInsertAllText = 122000;
constexpr int kNoPresentationInPackText = 123061;
constexpr int kHostNotAttachedText = 123023;
constexpr int kMissingFileText = 123021;
constexpr int kNoAddressText = 123001;
constexpr int kShortToastMs = 1000;
constexpr int kToastMs = 2000;
constexpr int kSlidePictureHeight = 130;
constexpr int32_t kCourseInsertStatistic = 1105;
constexpr int kSlidePreviewType = 3;
constexpr int kSlidePreviewFirstType = 1;
constexpr int kStreamCapacity = 1024;
constexpr const wchar_t* kSlideFormat = L"jpg";

void Toast(int textId, int milliseconds) { ShowToast(DuiLib::CLanguage::GetText(textId), false, milliseconds); }

// The rendered slides Slide_1, Slide_2, ... of the folder, without a gap from the first.
std::vector<std::wstring> SlideNames(const std::wstring& folder) {
  std::vector<std::wstring> names;
  for (int slide = 1;; ++slide) {
    wchar_t name[64];
    std::swprintf(name, 64, L"Slide_%d.%ls", slide, kSlideFormat);
    std::error_code error;
    if (!std::filesystem::is_regular_file(ToFsPath(JoinPath(folder, name)), error)) return names;
    names.emplace_back(name);
  }
}

}  // namespace

int CurrentHostMode() {
  CPPTControllerManager* manager = InsertManager();
  return manager != nullptr ? manager->Mode() : HostMode();
}

CLocalCourseItemUI::CLocalCourseItemUI() : CLocalMediaItemUI(kLocalCourse) {}

CLocalCourseItemUI::~CLocalCourseItemUI() {
  if (m_exportJob != 0) SlideImageExporterJobsSlot::Get().CancelJob(m_exportJob);
}

void CLocalCourseItemUI::DoInit() {
  CLocalMediaItemUI::DoInit();
  if (m_second != nullptr) m_second->SetVisible(false);
}

std::optional<std::wstring> CLocalCourseItemUI::GetButtonText(int index) const {
  if (index == 0) return DuiLib::CLanguage::GetText(kInsertAllText).GetData();
  return CLocalMediaItemUI::GetButtonText(index);
}

void CLocalCourseItemUI::WithPresentation(const std::function<void(CLocalCourseItemUI&)>& then) {
  if (!IsPackedPresentationFile(GetPath())) {
    then(*this);
    return;
  }
  if (!HasPresentationInPack(GetPath())) {
    Toast(kNoPresentationInPackText, kShortToastMs);
    return;
  }
  const std::wstring unpacked = FindUnpackedPresentation(GetPath(), GetZVCloudDirectory());
  if (!unpacked.empty()) {
    SetPath(unpacked);
    then(*this);
    return;
  }
  const uint64_t serial = Serial();
  PPTPackageSlot::Get().UnpackAndNotify(GetPath(), [serial, then](const std::wstring& presentation) {
    auto* card = dynamic_cast<CLocalCourseItemUI*>(FindLiveLocalCard(serial));
    if (card == nullptr || presentation.empty()) return;  // the card went, or nothing came out
    card->SetPath(presentation);
    then(*card);
  });
}

void CLocalCourseItemUI::Insert() {
  if (CurrentHostMode() != 0) {
    SendOpenFileToMainWindow(GetPath());  // the office opens the presentation itself
    return;
  }
  WithPresentation([](CLocalCourseItemUI& card) { card.InsertAll(); });
  ReportStatistic(kCourseInsertStatistic);
}

void CLocalCourseItemUI::InsertAll() {
  if (CPPTControllerManager* manager = InsertManager()) manager->InsertPPTByThread(GetPath(), 1, -1, 0, 0, nullptr);
}

void CLocalCourseItemUI::OnItemClick(DuiLib::TNotifyUI&) {
  if (!m_slideList.empty()) {
    FillItemExplorer();
    return;
  }
  if (!g_bPPTEmbedded) {
    Toast(kHostNotAttachedText, kToastMs);
    return;
  }
  WithPresentation([](CLocalCourseItemUI& card) { card.ShowSlides(); });
}

void CLocalCourseItemUI::ShowSlides() {
  IExplorerServices& explorer = ExplorerServicesSlot::Get();
  explorer.ShowItemExplorer();
  explorer.ClearItemExplorer();
  explorer.SetItemExplorerCount(0);
  explorer.ShowItemExplorerLoading(true);
  if (m_exportJob != 0) SlideImageExporterJobsSlot::Get().CancelJob(m_exportJob);
  const uint64_t serial = Serial();
  m_exportJob = 0;
  const uint32_t job = SlideImageExporterJobsSlot::Get().AddJob(
      GetPath(), kSlideFormat, [serial](const std::wstring&, const std::wstring& folder, bool failed) {
        if (auto* card = dynamic_cast<CLocalCourseItemUI*>(FindLiveLocalCard(serial))) {
          card->OnSlidesExported(folder, failed);
        }
      });
  // A refused job may have reported already; the bar is stopped either way.
  if (job == 0) {
    explorer.ShowItemExplorerLoading(false);
    return;
  }
  m_exportJob = job;
}

void CLocalCourseItemUI::OnSlidesExported(const std::wstring& folder, bool failed) {
  m_exportJob = 0;
  // The teacher may have chosen another card meanwhile.
  if (m_item == nullptr || !m_item->IsSelected()) return;
  if (failed || folder.empty()) {
    ExplorerServicesSlot::Get().ShowItemExplorerLoading(false);
    return;
  }
  const std::vector<std::wstring> names = SlideNames(folder);
  CByteStream list(kStreamCapacity);
  list.WriteInt(static_cast<int32_t>(names.size()));
  for (const std::wstring& name : names) {
    list.WriteWString(name);
    list.WriteWString(JoinPath(folder, name));
  }
  m_slideList.assign(list.data, list.data + list.size);
  FillItemExplorer();
}

void CLocalCourseItemUI::FillItemExplorer() {
  IExplorerServices& explorer = ExplorerServicesSlot::Get();
  explorer.ShowItemExplorer();
  explorer.ClearItemExplorer();
  explorer.SetItemExplorerCount(0);
  CByteStream record(kStreamCapacity);
  record.WritePointer(this);
  record.WriteBytes(static_cast<int>(m_slideList.size()), m_slideList.data());
  record.position = 0;
  explorer.FillItemExplorer(kLocalSlidesFill, record);
  explorer.ShowItemExplorerLoading(false);
}

void CLocalCourseSubItemUI::DoInit() {
  SetHasIcon(false);
  if (CurrentHostMode() != 0) SetHideFirstButton(true);
  SetChapterRow(false);
  CLocalPhotoItemUI::DoInit();
  SetImageHeight(kSlidePictureHeight);
}

void CLocalCourseSubItemUI::SetData(CByteStream& stream) {
  SetCardName(stream.ReadWString());
  SetPath(stream.ReadWString());
}

void CLocalCourseSubItemUI::OnItemClick(DuiLib::TNotifyUI&) {
  if (!FileExists(GetPath())) Toast(kMissingFileText, kShortToastMs);
}

void CLocalCourseSubItemUI::OnToolbarButton(int index, DuiLib::TNotifyUI&) {
  const CLocalCourseItemUI* parent = ParentCourse();
  if (parent == nullptr || parent->GetPath().empty()) {
    Toast(kNoAddressText, kToastMs);
    return;
  }
  if (index == 1) {
    ShowPreview(*parent);
  } else if (CurrentHostMode() != 0) {
    SendOpenFileToMainWindow(parent->GetPath());
  } else if (CPPTControllerManager* manager = InsertManager()) {
    manager->InsertPPTByThread(parent->GetPath(), PageIndex() + 1, PageIndex() + 1, 0, 0, nullptr);
  }
}

void CLocalCourseSubItemUI::ShowPreview(const CLocalCourseItemUI& parent) {
  if (parent.SlideList().empty()) return;
  CByteStream record(kStreamCapacity);
  record.WriteInt(PageIndex());
  record.WriteWString(parent.GetPath());
  record.WriteBytes(static_cast<int>(parent.SlideList().size()), parent.SlideList().data());
  record.position = 0;
  SPreviewRequest request;
  request.content = SPreviewRequest::EContent::kLocalCourseSubItem;
  request.record = &record;
  request.firstType = kSlidePreviewFirstType;
  request.secondType = request.flag = kSlidePreviewType;
  request.title = parent.GetCardName();
  request.insertButtonsVisible = CurrentHostMode() == 0;
  PreviewDialogSlot::Get().Run(request);
  SetFocus();
}
