#include "resource/card/skin/local_media_items.h"

#include <cstdio>
#include <filesystem>

#include "app/services/owners/explorer_services.h"
#include "app/services/shell_opener.h"
#include "core/image/image_helpers.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"
#include "platform/dui/paint_manager_ui.h"
#include "platform/win/temp_path.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "resource/card/skin/file_checksum.h"
#include "resource/card/skin/media_item_ui.h"
#include "resource/card/skin/photo_group_preview.h"
#include "resource/card/skin/picture_size.h"
#include "resource/card/skin/thumbnail_queue.h"

namespace {

//                                picture                                    height icon                                second
const SLocalKind kLocalPhoto{L"",                                   150, L"RightBar\\Item\\bg_tit_pic.png", 124012};
const SLocalKind kLocalVideo{L"RightBar\\Item\\item_bg_video.png",  150, L"RightBar\\Item\\bg_tit_video.png", 124012};
const SLocalKind kLocalFlash{L"RightBar\\Item\\item_bg_flash.png",  150, L"RightBar\\Item\\bg_tit_flash.png", 124012};
const SLocalKind kLocalMusic{L"RightBar\\Item\\item_bg_volume.png", 150, L"RightBar\\Item\\bg_tit_volume.png", 122009};

constexpr const wchar_t* kEmptyPhotoPicture = L"RightBar\\Item\\item_bg_image.png";
constexpr int kLargestShownSide = 1000;
constexpr int kThumbnailWidth = 300;
constexpr int kThumbnailHeight = 200;
constexpr int kInsertText = 124001;
constexpr int kPanoramaKind = 3;
constexpr int kVRVideoKind = 1;
constexpr int32_t kPictureStatistic = 1101;
constexpr int32_t kVideoStatistic = 1102;
constexpr int32_t kAudioStatistic = 1103;
constexpr int32_t kPreviewStatistic = 1301;
constexpr int kPhotoGroupFirstType = 1;
constexpr int kPhotoGroupSecondType = 4;
constexpr int kPhotoGroupFlag = 4;

std::wstring TemporaryFolder() {
  wchar_t buffer[1024];
  const DWORD length = GetTempPath(1024, buffer);
  return length > 0 && length < 1024 ? std::wstring(buffer, length) : std::wstring();
}

std::wstring HexCrc(uint32_t crc) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%x", crc);
  return text;
}

}  // namespace

std::optional<std::wstring> LocalThumbnailPath(const std::wstring& path) {
  const auto [width, height] = ReadPictureSize(path);
  if (width == 0 || height == 0) return std::nullopt;
  if (width <= kLargestShownSide && height <= kLargestShownSide) return std::wstring();
  const std::optional<uint32_t> crc = FileContentCrc32(path);
  const std::wstring folder = TemporaryFolder();
  if (!crc || folder.empty()) return std::nullopt;
  return folder + L"thumbnail_" + HexCrc(*crc) + L".jpg";
}

void CLocalMediaItemUI::DoInit() {
  CLocalItemUI::DoInit();
  SetImage(m_kind.picture);
  SetImageHeight(m_kind.imageHeight);
  DuiLib::CControlUI* icon = GetManager() != nullptr ? GetManager()->FindSubControlByName(this, L"icon") : nullptr;
  if (icon != nullptr) icon->SetBkImage(m_kind.icon);
}

std::optional<std::wstring> CLocalMediaItemUI::GetButtonText(int index) const {
  if (index == 0) return DuiLib::CLanguage::GetText(kInsertText).GetData();
  if (index == 1) return DuiLib::CLanguage::GetText(m_kind.secondButtonText).GetData();
  return std::nullopt;
}

void CLocalMediaItemUI::OnToolbarButton(int index, DuiLib::TNotifyUI&) {
  if (!FileIsThere()) return;
  if (index == 0) {
    Insert();
  } else {
    OnSecondButton();
  }
}

void CLocalMediaItemUI::OnSecondButton() { OpenFileWithShell(GetPath()); }

void CLocalMediaItemUI::OnItemClick(DuiLib::TNotifyUI&) { ExplorerServicesSlot::Get().HideItemExplorer(); }

CLocalPhotoItemUI::CLocalPhotoItemUI() : CLocalMediaItemUI(kLocalPhoto) {}

void CLocalPhotoItemUI::DoInit() {
  CLocalMediaItemUI::DoInit();
  if (GetPath().empty()) {
    SetImage(kEmptyPhotoPicture);
    return;
  }
  const std::optional<std::wstring> thumbnail = LocalThumbnailPath(GetPath());
  if (!thumbnail) return;  // an unreadable picture keeps the skin's
  if (thumbnail->empty()) {
    SetImage(GetPath());
    return;
  }
  std::error_code error;
  if (std::filesystem::exists(ToFsPath(*thumbnail), error)) {
    SetImage(*thumbnail);
    return;
  }
  const uint64_t serial = Serial();
  CThumbnailQueue::GetInstance().Add(GetPath(), *thumbnail, kThumbnailWidth, kThumbnailHeight,
                                     [serial, shown = *thumbnail](bool made) {
                                       CLocalItemUI* card = FindLiveLocalCard(serial);
                                       if (made && card != nullptr) card->SetImage(shown);
                                     });
}

void CLocalPhotoItemUI::OnItemClick(DuiLib::TNotifyUI& notify) {
  CLocalMediaItemUI::OnItemClick(notify);
  OnItemClicked(this);
}

void CLocalPhotoItemUI::Insert() {
  const auto [width, height] = ReadPictureSize(GetPath());
  const POINT at = TakeDropPoint();
  CPPTControllerManager* manager = InsertManager();
  if (manager != nullptr) {
    if (IsVR()) {
      manager->InsertVRResourceByThread(kPanoramaKind, GetPath(), GetPath() + L"||||VRTYPE_PANORAMA_IMAGE||",
                                        GetPath(), 0, 0);
    } else {
      manager->InsertPictureByThread(GetPath(), at.x, at.y, width, height, 0, 0);
    }
  }
  ReportStatistic(kPictureStatistic);
}

void CLocalPhotoItemUI::OnSecondButton() {
  ShowPhotoGroupPreview(*this, kPhotoGroupFirstType, kPhotoGroupSecondType, kPhotoGroupFlag);
  ReportStatistic(kPreviewStatistic);
}

CLocalVideoItemUI::CLocalVideoItemUI() : CLocalMediaItemUI(kLocalVideo) {}

void CLocalVideoItemUI::OnToolbarButton(int index, DuiLib::TNotifyUI& notify) {
  if (!FileIsThere()) return;
  CLocalMediaItemUI::OnToolbarButton(index, notify);
  ReportStatistic(kVideoStatistic);
}

void CLocalVideoItemUI::Insert() {
  CPPTControllerManager* manager = InsertManager();
  if (manager == nullptr) return;
  if (IsVR()) {
    manager->InsertVRResourceByThread(kVRVideoKind, GetPath(), GetPath() + L"||||VRTYPE_VIDEO||",
                                      JoinPath(GetSkinDirectory(), L"RightBar\\Item\\item_bg_video.png"), 0, 0);
  } else {
    manager->InsertVideoByThread(GetPath(), -1, -1, -1, -1, 0, 0);
  }
}

CLocalFlashItemUI::CLocalFlashItemUI() : CLocalMediaItemUI(kLocalFlash) {}

void CLocalFlashItemUI::Insert() {
  if (CPPTControllerManager* manager = InsertManager()) manager->InsertFlashByThread(GetPath(), L"", GetCardName(), 0, 0);
}

CLocalMusicItemUI::CLocalMusicItemUI() : CLocalMediaItemUI(kLocalMusic) {}

void CLocalMusicItemUI::Insert() {
  const POINT at = TakeDropPoint();
  if (CPPTControllerManager* manager = InsertManager()) {
    manager->InsertAudioByThread(GetPath(), at.x, at.y, kInsertedAudioWidth, kInsertedAudioHeight, 0, 0);
  }
  ReportStatistic(kAudioStatistic);
}
