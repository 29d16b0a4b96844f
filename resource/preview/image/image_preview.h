// The image preview: the cloud pictures of the side panel one at a time over
// the main frame (the super edit-state window, content tag 7), fetched at
// full size through their handler and fitted into the preview box, with zoom
// in five steps either way, dragging of a zoomed picture, previous and next
// by buttons, arrow keys and the wheel, a strip of the pictures in groups of
// five, and an insert of the fetched picture at its own pixel size.
//
// One instance for the process. Its content lives while the window shows it;
// another preview's content destroys it, which detaches it from the handler
// (cancelling the fetch), so no report of that fetch reaches it afterwards.
// UI thread only.
#pragma once

#include <string>
#include <vector>

#include "resource/preview/control/card_preview.h"
#include "resource/preview/control/preview_strip.h"
#include "resource/preview/full/image_full_preview_listener.h"

namespace DuiLib {
class CProgressUI;
}  // namespace DuiLib

class CImagePreview : public CCardPreview, public IImageFullPreviewListener {
 public:
  static constexpr int kContentTag = 7;
  static constexpr int kFetchButton = 14;
  static constexpr int kFitZoom = 5;
  static constexpr int kMaxZoom = 10;
  static constexpr int kStripGroup = 5;

  static CImagePreview* GetInstance();

  // The opener: the picture cards in panel order and the one asked for. A
  // card destroyed meanwhile (the panel reloaded) is forgotten, never reached.
  void Open(const std::vector<DuiLib::CControlUI*>& cards, int current);
  void Create();
  // Posted or at once; an index outside the cards shows a toast.
  void SelectImage(int index, bool async);
  void Insert() override;
  void DetachHandler();
  // The same pictures over the whole monitor, on the current one.
  void OpenFullPreview() override;
  // Hides the window and lets go of the picture's handler.
  void Close() override;
  // A cell of either strip: the picture at index, unless it is the one just asked for.
  void OnStripClick(int index);
  // Both strips to the current picture.
  void ScrollToCurrent();

  void Notify(DuiLib::TNotifyUI& msg) override;

  // IDownloadListener
  void OnResult(const CDownloadResult& progress) override;
  void OnCompleted(const CDownloadResult& result) override;
  void OnStateChanged(const CDownloadResult&) override {}

  // IImageFullPreviewListener
  void OnFullPreviewPrevious() override { Step(-1); }
  void OnFullPreviewNext() override { Step(1); }
  void OnFullPreviewClosed() override;

  const std::vector<CStyleItemUI*>& Cards() const { return m_cards.Cards(); }
  int ZoomValue() const;

 private:
  CImagePreview();

  void FindControls() override;
  void BindHostSources() override;
  void ForgetContent() override;
  void SelectCurrent() override { SelectImage(m_current, true); }
  void ScrollStrip(int direction) override { m_strip.Scroll(direction); }
  void ShowImage(DuiLib::TNotifyUI& msg);
  // False when the file reads as no picture.
  bool ShowPicture(const std::wstring& path);
  void ClearPicture();
  void PlacePicture(int width, int height, int dx = 0, int dy = 0);
  void OnZoomChanged();
  void StepZoom(int step);
  void Step(int direction) override;
  bool OnHostPrevious(void*);
  bool OnHostNext(void*);
  bool OnHostMouseDown(void* point);
  bool OnHostMouseUp(void*);
  bool OnHostMouseMove(void* point);
  void Pan(POINT at);
  void BuildStrip();

  int m_lastSelected = -1;
  CPreviewStrip m_strip;
  IItemHandler* m_attached = nullptr;
  SIZE m_fitted{};
  SIZE m_zoomed{};
  bool m_dragging = false;
  POINT m_lastMouse{};

  DuiLib::CLabelUI* m_total = nullptr;
  DuiLib::CControlUI* m_sliderLayer = nullptr;
  DuiLib::CControlUI* m_sliderBar = nullptr;
  DuiLib::CProgressUI* m_slider = nullptr;
};
