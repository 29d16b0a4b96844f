/*
 * Shows a picture, its loading layer and its download progress in controls looked up by name in a
 * preview's content. Each layout of the content updates m_box and then runs the owner's callback,
 * which can fit the picture to the new size. ShowPicture and ShowKind set m_gif, and the later
 * calls on the shown picture go by that flag.
 */
#include "resource/preview/control/preview_picture_box.h"

#include "app/controls/gif_anim_ui.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/progress_ui.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/control/preview_pictures.h"

void CPreviewPictureBox::Attach(const TFind& find, std::function<void()> onSized) {
  m_loading = find(L"loading_lay");
  m_pictureLayer = find(L"preivew_lay");
  // A control that is missing or of another class becomes null here, and the methods below check
  // for null before they use it.
  m_progress = dynamic_cast<DuiLib::CProgressUI*>(find(L"progress"));
  m_gifPicture = dynamic_cast<CGifAnimUI*>(find(L"preivew_gif"));
  m_pictureArea = dynamic_cast<DuiLib::CContainerUI*>(find(L"preivew_width"));
  m_stillPicture = find(L"preivew_image");
  m_content = find(L"content");
  m_onSized = std::move(onSized);
  for (DuiLib::CControlUI* picture : {static_cast<DuiLib::CControlUI*>(m_gifPicture), m_stillPicture}) {
    // The pictures must float because ShowPictureInBox places them with SetFloatPos.
    if (picture != nullptr) picture->SetFloat(true);
  }
  if (m_content != nullptr) m_content->OnSize += DuiLib::MakeDelegate(this, &CPreviewPictureBox::OnContentSize);
}

void CPreviewPictureBox::Detach() {
  m_loading = m_pictureLayer = m_stillPicture = m_content = nullptr;
  m_progress = nullptr;
  m_gifPicture = nullptr;
  m_pictureArea = nullptr;
  // An empty box makes HasSize false until the next content has been laid out.
  m_box = {};
}

bool CPreviewPictureBox::OnContentSize(void*) {
  m_box = m_content->GetPos();
  if (m_pictureArea != nullptr) {
    // The picture area takes the content's size, so float positions worked out from m_box fit
    // inside it.
    m_pictureArea->SetFixedWidth(m_box.right - m_box.left);
    m_pictureArea->SetFixedHeight(m_box.bottom - m_box.top);
  }
  if (m_onSized) m_onSized();
  return true;
}

void CPreviewPictureBox::ShowLoading(bool loading) {
  SetShown(m_loading, loading);
  SetShown(m_pictureLayer, !loading);
}

void CPreviewPictureBox::ShowProgress(double fraction) {
  if (m_progress == nullptr) return;
  m_progress->SetVisible(true);
  // The fraction runs from 0 to 1 and is scaled to the bar's own maximum: with a maximum of 200,
  // 0.25 sets 50. The cast drops any remainder.
  m_progress->SetValue(static_cast<int>(m_progress->GetMaxValue() * fraction));
}

void CPreviewPictureBox::HideProgress() {
  if (m_progress == nullptr) return;
  m_progress->SetVisible(false);
  m_progress->SetValue(0);
}

bool CPreviewPictureBox::ShowPicture(const std::wstring& path, const wchar_t* mimeType) {
  m_gif = ShowPictureInBox(m_gifPicture, m_stillPicture, path, m_box, mimeType);
  return m_gif;
}

void CPreviewPictureBox::ShowKind(bool gif) {
  m_gif = gif;
  SetShown(m_gifPicture, m_gif);
  SetShown(m_stillPicture, !m_gif);
}

void CPreviewPictureBox::SetPictureImage(const std::wstring& shown) {
  if (m_gif && m_gifPicture != nullptr) m_gifPicture->SetBkImage(shown.c_str());
  if (!m_gif && m_stillPicture != nullptr) m_stillPicture->SetBkImage(shown.c_str());
}

DuiLib::CControlUI* CPreviewPictureBox::Shown() const {
  // May be null when the content has no control of that kind, which is why PictureRect falls back
  // to an empty rectangle.
  return m_gif ? static_cast<DuiLib::CControlUI*>(m_gifPicture) : m_stillPicture;
}

void CPreviewPictureBox::Clear() {
  if (m_gifPicture != nullptr) m_gifPicture->SetBkImage(L"");
  if (m_stillPicture != nullptr) m_stillPicture->SetBkImage(L"");
}

RECT CPreviewPictureBox::PictureRect() const {
  const DuiLib::CControlUI* picture = Shown();
  return picture != nullptr ? picture->GetPos() : RECT{};
}
