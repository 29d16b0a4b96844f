// The image preview's pictures over the whole monitor (the full preview
// window, content tag 1): the picture fitted above the bottom bar and zoomed
// in eleven steps by two synced sliders (one for the open strip, one for the
// folded one) and their buttons, a zoomed picture dragged by the window's
// mouse without uncovering the area, a strip of seven cells a group that
// folds away five seconds after the last strip, zoom, drag, insert or page
// activity (a mouse move alone does not count), and previous, next, insert
// and closing handed back to the image preview.
//
// The image preview owns the pictures and their fetch; this twin listens to
// the fetch of the picture on show while its content lives. UI thread only.
#pragma once

#include <string>

#include "platform/win/timer.h"
#include "resource/card/item_handler.h"
#include "resource/preview/control/handler_watch.h"
#include "resource/preview/control/preview_strip.h"
#include "resource/preview/full/full_preview_bar.h"
#include "resource/preview/full/listened_full_preview_content.h"

namespace DuiLib {
class CProgressUI;
}  // namespace DuiLib

class CImageFullPreviewUI : public CListenedFullPreviewContent, public IDownloadListener {
 public:
  static constexpr int kContentTag = 1;
  static constexpr UINT_PTR kHideTimer = 10001;
  static constexpr UINT kHideAfterMs = 5000;
  static constexpr int kBottomBar = 54;
  static constexpr int kOpenStrip = 136;
  static constexpr int kFitZoom = 5;
  static constexpr int kMaxZoom = 10;
  static constexpr int kStripGroup = 7;

  static CImageFullPreviewUI* GetInstance();

  // The strip of count pictures on current, opened.
  void SetPages(int current, int count);
  void SetImage(const std::wstring& path);
  void SelectPage(int index);
  void SetInsertEnabled(bool enabled);
  // Hears the fetches of handler (the picture on show) instead of another's.
  void Watch(IItemHandler* handler) { m_watch.Watch(handler); }
  // Stops hearing handler, when it is the one heard.
  void Unwatch(IItemHandler* handler) { m_watch.Unwatch(handler); }

  // IDownloadListener: the fetch of the picture on show.
  void OnStart() override {}
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult& state) override;

  int ZoomValue() const;
  const CPreviewStrip& Strip() const { return m_strip; }
  bool StripOpen() const { return m_bar.StripOpen(); }

 private:
  CImageFullPreviewUI();

  void OnBuilt() override;
  void OnShown() override;
  void BeforeClose() override;
  void OnNotify(DuiLib::TNotifyUI& msg) override;
  void OnRootDestroyed() override;
  void FitPicture() override;

  void PlacePicture(int width, int height);
  void SetZoom(int value);
  void OnZoomChanged();
  DuiLib::CProgressUI* ActiveSlider() const;
  void RestartHideTimer();
  static void OnHideTimer(HWND window, UINT, UINT_PTR id, DWORD);
  void FoldStrip();
  bool OnHostMouseDown(void* point);
  bool OnHostMouseUp(void*);
  bool OnHostMouseMove(void* point);
  void Pan(POINT at);
  RECT Area() const;

  CHandlerWatch m_watch;
  CPreviewStrip m_strip;
  CFullPreviewBar m_bar;
  SIZE m_fitted{};
  SIZE m_zoomed{};
  bool m_dragging = false;
  POINT m_lastDrag{};

  DuiLib::CControlUI* m_sliderShowLayer = nullptr;
  DuiLib::CControlUI* m_sliderHideLayer = nullptr;
  DuiLib::CProgressUI* m_sliderShow = nullptr;
  DuiLib::CProgressUI* m_sliderHide = nullptr;
};
