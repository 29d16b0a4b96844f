#include "resource/kinds/cloud_vr_handlers.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/services/preview_dialog.h"
#include "cloud/cache/cache_location.h"
#include "cloud/cache/zv_cloud_file_manager.h"
#include "cloud/statistics/statistics.h"
#include "core/hash/md5.h"
#include "core/image/image_helpers.h"
#include "core/log/log.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/win/kernel_types.h"
#include "platform/win/temp_path.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/style_item_ui.h"
#include "app/controls/main_window.h"
#include "app/controls/toast.h"
#include "resource/download/package_unpack.h"
#include "resource/download/vr_downloader.h"
#include "resource/kinds/cloud_video_handler.h"
#include "resource/kinds/kind_inserts.h"
#include "resource/kinds/package_folder.h"

namespace {

using ECut = SVRKind::ECut;

constexpr int kInsertButton = 1;
constexpr int kPreviewButton = 7;
constexpr int kDownloadButton = 8;
constexpr int kPauseButton = 9;
constexpr int kVRInsertedEvent = 1111;
constexpr int kNoPreviewText = 121003;
constexpr int kNotAvailableText = 121004;
constexpr int kNotSavedText = 123047;
constexpr DWORD kToastMs = 2000;
constexpr int kPreviewType = 5;
constexpr int kVRTypeExe = 0;
constexpr int kVRTypeVideo = 1;
constexpr int kVRTypePanoramaImage = 3;
constexpr int kVRTypePanoramaVideo = 4;
constexpr int kPanoramaCoverHeight = 800;
constexpr int kPanoramaCoverWidth = 1200;
constexpr size_t kTempNameLimit = 200;

const SVRKind kCourse{L"CCloudVRCourseHandler", 27, 27, 27, ECut::kPictures, true, true, &CCloudVRHandler::InsertVRCourse};
const SVRKind kPanoramaImage{L"CCloudVRPanoramaImageHandler", 21, 21, 21, ECut::kCover, false, false,
                             &CCloudVRHandler::InsertVRPanoramaImage};
const SVRKind kPanoramaVideo{L"CCloudVRPanoramaVideoHandler", 22, 22, 12, ECut::kPictures, false, false,
                             &CCloudVRHandler::InsertVRPanoramaVideo};
const SVRKind kResource{L"CCloudVRResourceHandler", 12, 0, 12, ECut::kNothing, true, true,
                        &CCloudVRHandler::InsertVRResource};

std::wstring CutSizeSuffix(const std::wstring& address) {
  const size_t at = address.rfind(L"?size=");
  return at == std::wstring::npos ? address : address.substr(0, at);
}

void Toast(int textId) { ShowToast(DuiLib::CLanguage::GetText(textId).GetData(), false, kToastMs); }

// A placeholder that finds nothing to insert goes, and the teacher hears why.
void DropPlaceholder(int slide, int placeholder) {
  RemovePlaceHolder(slide, placeholder);
  ShowDownloadFailed();
}

std::wstring FileNameOf(const std::wstring& path) { return FromFsPath(ToFsPath(path).filename()); }

bool IsInsideCache(const std::wstring& path) {
  std::error_code error;
  const std::filesystem::path root = std::filesystem::weakly_canonical(ToFsPath(FullCachePath(L"ZVCloud")), error);
  const std::filesystem::path file = std::filesystem::weakly_canonical(ToFsPath(path), error);
  if (error) return false;
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  return rootEnd == root.end() && fileAt != file.end();
}

// The name the cover of an identifier takes in the temporary folder: the identifier when it is one plain
// component, else its MD5.
std::wstring TempCoverName(const std::wstring& identifier) {
  const std::optional<std::wstring> plain = CacheComponent(identifier);
  const bool safe = plain && identifier.size() <= kTempNameLimit &&
                    identifier.find_first_of(L"|:*?\"<>") == std::wstring::npos &&
                    std::ranges::none_of(identifier, [](wchar_t c) { return c < 0x20; });
  return (safe ? identifier : Md5OfWString(identifier)) + L".jpg";
}

std::wstring Descriptor(std::initializer_list<std::wstring> fields) {
  std::wstring text;
  for (const std::wstring& field : fields) {
    if (!text.empty() || &field != fields.begin()) text += L"|";
    text += field;
  }
  return text;
}

}  // namespace

CCloudVRHandler::CCloudVRHandler(const SVRKind& kind) : CCloudResourceHandler(kind.className), m_kind(kind) {}
CCloudVRCourseHandler::CCloudVRCourseHandler() : CCloudVRHandler(kCourse) {}
CCloudVRPanoramaImageHandler::CCloudVRPanoramaImageHandler() : CCloudVRHandler(kPanoramaImage) {}
CCloudVRPanoramaVideoHandler::CCloudVRPanoramaVideoHandler() : CCloudVRHandler(kPanoramaVideo) {}
CCloudVRResourceHandler::CCloudVRResourceHandler() : CCloudVRHandler(kResource) {}

void CCloudVRHandler::ReadFrom(CByteStream& stream) {
  m_identifier = stream.ReadWString();
  m_title = stream.ReadWString();
  m_description = stream.ReadWString();
  m_url = stream.ReadWString();
  m_accessLevel = stream.ReadInt();
  if (m_coverFlag) {
    m_cover = stream.ReadWString();
    if (m_kind.sizeCut == ECut::kCover) m_cover = CutSizeSuffix(m_cover);
  }
  m_androidPackage = stream.ReadWString();
  m_androidActivity = stream.ReadWString();
  m_appVersion = stream.ReadWString();
  m_size = stream.ReadInt();
  if (!m_pictures) m_pictures = std::make_unique<CByteStream>(1024);
  const int32_t count = stream.ReadInt();
  m_pictures->WriteInt(count);
  // Each picture takes at least its terminator: a count past the stream's end stops there.
  for (int32_t i = 0; i < count && stream.position + 2 <= stream.capacity; ++i) {
    const std::wstring picture = stream.ReadWString();
    m_pictures->WriteWString(m_kind.sizeCut == ECut::kPictures ? CutSizeSuffix(picture) : picture);
  }
  BuildKey();
}

void CCloudVRHandler::WriteTo(CByteStream& stream) const {
  CCloudResourceHandler::WriteTo(stream);
  stream.WriteInt(m_accessLevel);
  if (m_coverFlag) stream.WriteWString(m_cover);
  stream.WriteWString(m_androidPackage);
  stream.WriteWString(m_androidActivity);
}

void CCloudVRHandler::LoadThumbnail(const std::wstring&) {
  if (m_coverFlag) StartThumbnailDownload(m_cover, kCoverSize);
}

void CCloudVRHandler::OnThumbnailLoaded(const CDownloadResult* thumbnail) {
  if (thumbnail != nullptr && thumbnail->code == 0) m_localCover = thumbnail->path;
  NotifyThumbnailListeners(thumbnail);
}

void CCloudVRHandler::OnButton(DuiLib::TNotifyUI& request) {
  CItemHandler::OnButton(request);
  if (m_kind.moduleKind != 0 && !EnsurePlayerModule(m_kind.moduleKind)) return;
  WPARAM code = request.wParam;
  if (code == kInsertButton && !IsCached()) code = kDownloadButton;
  if (code == kInsertButton) {
    InsertAt(request);
  } else if (code == kPreviewButton) {
    OpenPreview();
  } else if (code == kDownloadButton) {
    StartOrResumeDownload();
  } else if (code == kPauseButton && GetDownloadId() != nullptr) {
    GetDownloadId()->Pause();
  }
}

// The cache knows the file by the list's address; a file fetched from a fresh
// address is known by the download that brought it.
bool CCloudVRHandler::IsCached() {
  std::wstring cached;
  if (CZVCloudFileManager::GetInstance()->GetLocalPathForResource(m_url, m_md5, &cached, GetUrlSuffix())) {
    m_localResource = cached;
    return true;
  }
  std::error_code error;
  return !m_localResource.empty() && std::filesystem::is_regular_file(ToFsPath(m_localResource), error);
}

void CCloudVRHandler::StartOrResumeDownload() {
  if (GetDownloadId() != nullptr) {
    GetDownloadId()->Resume();
    return;
  }
  auto* parameters = new CInsertParamer();
  parameters->SetTrigger(GetTrigger());
  parameters->SetCompletion(DuiLib::MakeDelegate(this, &CCloudVRHandler::OnVRDownloaded));
  auto* downloader = new CVRDownloader(RequestOf(m_kind.downloadKind, 0));
  downloader->SetAccessLevel(m_accessLevel);
  downloader->SetParameters(parameters);
  downloader->AddListeners(CollectHolderListeners());
  downloader->AddListener(this);
  SetDownloadId(downloader);
  downloader->Start();
}

bool CCloudVRHandler::OnVRDownloaded(void* argument) {
  CInvokeParamer* parameters = InvokeParametersOf(argument);
  const CDownloadResult* result = parameters->GetResult();
  if (result == nullptr || result->code != 0) {
    const int status = result != nullptr ? result->code : -1;
    if (status == 5) Toast(kNotSavedText);
    else if (status == 11) Toast(kNotAvailableText);
    else ShowDownloadFailed();
  } else {
    m_localResource = result->path;
    if (m_kind.cardKind == kCourse.cardKind) Unpack(m_localResource, [](bool) {});
  }
  DropParameters(parameters);
  return true;
}

void CCloudVRHandler::Unpack(const std::wstring& file, std::function<void(bool unpacked)> then) {
  if (!MatchesListedMd5(file, m_md5)) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"A VR package does not match its list's MD5; not unpacked.");
    then(false);
    return;
  }
  UnpackDownloadedPackage(file, PackageFolderOf(file), this,
                          [then = std::move(then)](int exitCode) { then(exitCode == 0); });
}

bool CCloudVRHandler::OnPlaceHolderInserted(CByteStream& result) {
  CCloudResourceHandler::OnPlaceHolderInserted(result);
  const SPlaceholderResult placed = SPlaceholderResult::Read(result);
  if (placed.success == 0) {
    Release();
    return true;
  }
  (this->*m_kind.insert)(placed.slide, placed.placeholder);
  return true;
}

void CCloudVRHandler::InsertVRCourse(int slide, int placeholder) {
  CStatistics::GetInstance()->ReportEvent(kVRInsertedEvent);
  if (m_localCover.empty()) m_localCover = ProgramPath(L"Skins\\RightBar\\Item\\item_bg_image.png");
  const std::wstring folder = PackageFolderOf(m_localResource);
  const std::optional<std::wstring> course = FindPackageFolder(folder);
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (!course || manager == nullptr) {
    DropPlaceholder(slide, placeholder);
    return;
  }
  manager->Insert3DResourceByThread(JoinPath(folder, *course), m_localCover, slide, placeholder, 1);
}

// The picture itself, scaled once into the user's temporary folder, stands for a cover not yet arrived.
std::wstring CCloudVRHandler::PanoramaCover() {
  std::error_code error;
  if (!m_localCover.empty() && std::filesystem::exists(ToFsPath(m_localCover), error)) return m_localCover;
  wchar_t temp[MAX_PATH] = {};
  const DWORD length = ::GetTempPath(MAX_PATH, temp);
  if (length == 0 || length >= MAX_PATH) return m_localCover;
  const std::wstring cover = JoinPath(std::wstring(temp, length), TempCoverName(m_identifier));
  if (!std::filesystem::exists(ToFsPath(cover), error) &&
      !ResizeImageFile(m_localResource, cover, kPanoramaCoverHeight, kPanoramaCoverWidth, L"image/jpeg")) {
    return m_localCover;
  }
  m_localCover = cover;
  return cover;
}

void CCloudVRHandler::InsertVRPanoramaImage(int slide, int placeholder) {
  InsertPanorama(slide, placeholder, kVRTypePanoramaImage, L"VRTYPE_PANORAMA_IMAGE", L"1", PanoramaCover());
}

void CCloudVRHandler::InsertVRPanoramaVideo(int slide, int placeholder) {
  if (m_localCover.empty()) m_localCover = ProgramPath(L"Skins\\RightBar\\Item\\item_bg_video.png");
  InsertPanorama(slide, placeholder, kVRTypePanoramaVideo, L"VRTYPE_PANORAMA_VIDEO", L"2", m_localCover);
}

void CCloudVRHandler::InsertPanorama(int slide, int placeholder, int type, const wchar_t* typeName,
                                     const wchar_t* mark, const std::wstring& cover) {
  CStatistics::GetInstance()->ReportEvent(kVRInsertedEvent);
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (manager == nullptr || m_localResource.find(L'|') != std::wstring::npos) {
    DropPlaceholder(slide, placeholder);
    return;
  }
  const std::wstring descriptor =
      Descriptor({m_localResource, DescriptorField(m_identifier), DescriptorField(FileNameOf(m_localResource)), L"2.0",
                  typeName, DescriptorField(m_title), L"", mark});
  manager->InsertVRResourceByThread(type, m_localResource, descriptor, cover, slide, placeholder);
}

void CCloudVRHandler::InsertVRResource(int slide, int placeholder) {
  const std::wstring folder = PackageFolderOf(m_localResource);
  if (FindPackageFile(folder, L".mp4") || FindPackageFile(folder, L".exe") || FindPackageFile(folder, L".apk")) {
    InsertFoundResource(folder, slide, placeholder);
    return;
  }
  Unpack(m_localResource, [this, folder, slide, placeholder](bool unpacked) {
    if (unpacked) InsertFoundResource(folder, slide, placeholder);
    else DropPlaceholder(slide, placeholder);
  });
}

// A video wins over the program; a package with neither (an Android package
// alone) is dropped from the cache, never a file outside it.
void CCloudVRHandler::InsertFoundResource(const std::wstring& folder, int slide, int placeholder) {
  const std::optional<std::wstring> program = FindPackageFile(folder, L".exe");
  const std::optional<std::wstring> video = FindPackageFile(folder, L".mp4");
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if ((!program && !video) || manager == nullptr || folder.find(L'|') != std::wstring::npos) {
    std::error_code error;
    if (!program && !video && IsInsideCache(m_localResource)) std::filesystem::remove(ToFsPath(m_localResource), error);
    DropPlaceholder(slide, placeholder);
    return;
  }
  const int type = video ? kVRTypeVideo : kVRTypeExe;
  const std::wstring path = JoinPath(folder, video ? *video : *program);
  const std::wstring descriptor =
      Descriptor({path, DescriptorField(m_androidPackage), DescriptorField(m_androidActivity),
                  DescriptorField(m_appVersion), video ? L"VRTYPE_VIDEO" : L"VRTYPE_EXE", DescriptorField(m_title),
                  program ? *program : L"", L"0"});
  CStatistics::GetInstance()->ReportEvent(kVRInsertedEvent);
  manager->InsertVRResourceByThread(type, path, descriptor, m_localCover, slide, placeholder);
}

void CCloudVRHandler::OpenPreview() {
  const bool pictures = m_kind.previewsPictures;
  if (m_kind.previewNeedsPictures && !m_pictures) return;
  CByteStream list(m_pictures ? m_pictures->capacity : 4);
  if (m_pictures) {
    list.WriteBytes(m_pictures->position, m_pictures->data);
    list.position = 0;
  }
  const int32_t count = pictures ? list.ReadInt() : 1;
  const bool needsDescription = m_kind.cardKind != kResource.cardKind;
  if (count <= 0 || (needsDescription && m_description.empty())) {
    Toast(kNoPreviewText);
    return;
  }
  CByteStream record(1024);
  record.WriteInt(0);
  record.WritePointer(this);
  record.WriteWString(m_description);
  record.WriteInt(m_size);
  record.WriteInt(CZVCloudFileManager::GetInstance()->GetLocalPathForResource(m_url, m_md5, nullptr, GetUrlSuffix()) ? 1
                                                                                                                   : 0);
  record.WriteInt(count);
  for (int32_t i = 0; i < count; ++i) {
    record.WriteWString(m_title);
    record.WriteWString(m_identifier);
    record.WriteWString(m_url);
    record.WriteInt(m_accessLevel);
    record.WriteWString(pictures ? list.ReadWString() : m_cover);
  }
  SPreviewRequest request;
  request.content = SPreviewRequest::EContent::kVRResource;
  request.record = &record;
  request.firstType = kPreviewType;
  request.secondType = kPreviewType;
  request.flag = 1;
  request.title = m_title;
  // The dialog's buttons make it the trigger while it runs; the card that opened it is again after it.
  CStyleItemUI* trigger = GetTrigger();
  PreviewDialogSlot::Get().Run(request);
  if (trigger == nullptr || IndexOf(trigger) < 0) return;
  SetTrigger(trigger);
  trigger->SetFocus();
}
