/*
 * Turns the picture card into a bare tile of the preview window. Pictures arrive either at once
 * from a local file or later from a cloud fetch, and both ways meet in OnImageReady. A click only
 * sets a pending flag and makes sure a load runs; the window is told when the picture is there.
 * SetLocal must be called before SetData and DoInit, since both depend on it.
 */
#include "resource/card/skin/preview_item_ui.h"

#include "app/services/preview_dialog.h"
#include "cloud/download/cloud_download.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr int kCardWidth = 120;
constexpr int kPictureHeight = 96;
constexpr int kPicture1200 = 3;
constexpr int kPictureKind = 3;
constexpr int kPictureSize = 1200;

}  // namespace

// The base's DoInit already starts the first load through the overridden LoadThumbnail. The sizes
// are set after it because it gives the picture its own height of 110, which the 96 here must
// replace.
void CPreviewItemUI::DoInit() {
  SetToolbarShown(false);
  SetDragEnabled(false);
  CPhotoItemUI::DoInit();
  for (const wchar_t* name : {L"btn2", L"toolbar"}) {
    if (DuiLib::CControlUI* control = GetManager() != nullptr ? GetManager()->FindSubControlByName(this, name) : nullptr) {
      control->SetVisible(false);
    }
  }
  if (m_nameLabel != nullptr) m_nameLabel->SetVisible(false);
  if (m_toolbarRoot != nullptr) m_toolbarRoot->SetVisible(false);
  SetFixedWidth(kCardWidth);
  SetImageHeight(kPictureHeight);
}

void CPreviewItemUI::SetData(CByteStream& stream) {
  if (m_local) {
    CPhotoItemUI::SetData(stream);
    return;
  }
  SetPath(stream.ReadWString());
  SetGroup(L"PreviewItem");
}

// Drops a click still waiting for the former picture, so the new one is not reported for it. No
// load starts here; the next one uses the new path.
void CPreviewItemUI::SetPreviewPath(const std::wstring& text, const std::wstring& path) {
  m_descriptionPending = false;
  m_previewText = text;
  SetPath(path);
}

// The base is not called, so a click here neither hides the item explorer nor fires OnItemClicked.
void CPreviewItemUI::OnItemClick(DuiLib::TNotifyUI&) {
  m_descriptionPending = true;
  // A load under way tells the window when it ends.
  if (!IsLoadingThumbnail()) LoadThumbnail();
}

// A local file needs no mask and no fetch: it is shown and reported within this call.
void CPreviewItemUI::LoadThumbnail() {
  if (m_local) {
    SetImage(GetPath());
    OnImageReady(GetPath());
    return;
  }
  CPhotoItemUI::LoadThumbnail();
}

uint32_t CPreviewItemUI::StartThumbnail(const CHttpDelegateBase& completion) {
  if (!m_previewText.empty()) {
    return ZVCloudDownloadCourseThumbnails(completion, GetPath(), m_previewText, L"", kPicture1200, nullptr, L"");
  }
  // Without a courseware to file it under, the page is fetched as a picture of that size.
  SCloudResource resource;
  resource.address = GetPath();
  resource.kind = kPictureKind;
  resource.pixelSize = kPictureSize;
  return ZVCloudDownloadResourceToCache(completion, resource);
}

// An empty picture means the fetch failed; a waiting click is then still answered, with an empty
// description. Without a pending click, as in the first load, the window is left alone.
bool CPreviewItemUI::OnImageReady(const std::wstring& picture) {
  StopLoading();
  if (m_toolbarRoot != nullptr) m_toolbarRoot->SetVisible(false);
  if (m_owner == nullptr) return false;
  if (m_descriptionPending) {
    // The index goes first, so that the window's current card is this one when the description
    // arrives.
    m_owner->SetCurrentIndex(m_index);
    m_owner->SetDescription(picture);
    m_descriptionPending = false;
  }
  return true;
}
