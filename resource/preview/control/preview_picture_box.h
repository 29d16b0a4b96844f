// The picture box of the picture previews (course pages, cloud pictures, 3D
// covers): the content area whose size the picture is fitted to, the GIF and
// the still picture control floating in it (one shown at a time), the loading
// layer laid over it, and the progress bar of the resource's download.
//
// Its controls belong to the preview's content: found once per content and
// dropped when the content goes. The box has no size until the content's
// first layout. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "platform/win/win_types.h"

namespace DuiLib {
class CContainerUI;
class CControlUI;
class CProgressUI;
}  // namespace DuiLib
class CGifAnimUI;

class CPreviewPictureBox {
 public:
  using TFind = std::function<DuiLib::CControlUI*(const wchar_t*)>;

  // Finds the controls and floats the pictures in the area; onSized runs at
  // each layout of the content, after the box took its size.
  void Attach(const TFind& find, std::function<void()> onSized);
  void Detach();

  const RECT& Box() const { return m_box; }
  bool HasSize() const { return m_box.right - m_box.left > 0 && m_box.bottom - m_box.top > 0; }

  // The loading layer over the picture, or the picture.
  void ShowLoading(bool loading);
  void ShowProgress(double fraction);
  void HideProgress();
  DuiLib::CProgressUI* Progress() const { return m_progress; }
  DuiLib::CControlUI* LoadingLayer() const { return m_loading; }
  DuiLib::CControlUI* PictureLayer() const { return m_pictureLayer; }

  // Fitted and centred in the box; true for a GIF.
  bool ShowPicture(const std::wstring& path, const wchar_t* mimeType);
  // Which of the two controls shows from now on; the other is hidden.
  void ShowKind(bool gif);
  // The shown control's picture, as its own kind of control draws it.
  void SetPictureImage(const std::wstring& shown);
  // The control the picture shows in, by the kind last shown.
  DuiLib::CControlUI* Shown() const;
  // Both controls without a picture.
  void Clear();
  // The shown picture control's rectangle in the window.
  RECT PictureRect() const;

 private:
  bool OnContentSize(void*);

  DuiLib::CControlUI* m_loading = nullptr;
  DuiLib::CControlUI* m_pictureLayer = nullptr;
  DuiLib::CProgressUI* m_progress = nullptr;
  CGifAnimUI* m_gifPicture = nullptr;
  DuiLib::CContainerUI* m_pictureArea = nullptr;
  DuiLib::CControlUI* m_stillPicture = nullptr;
  DuiLib::CControlUI* m_content = nullptr;
  std::function<void()> m_onSized;
  RECT m_box{};
  bool m_gif = false;
};
