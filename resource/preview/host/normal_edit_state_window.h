// The pane laid over the presentation area left of the side panel, for the
// word-card and e-book previews and the subject-tool browser. It follows the
// frame as it moves; its browser sits 10 pixels inside it, plus the insets
// the word card sets. Escape hides it; Alt+F4 does not close it. Nothing is
// placed before the side panel exists.
#pragma once

#include "resource/preview/host/base_window_with_cef.h"

class CNormalEditStateWindow : public CBaseWindowWithCef {
 public:
  static constexpr int kWordCardTag = 1;
  static constexpr int kEBookTag = 3;
  static constexpr int kSubjectToolBrowserTag = 5;

  static CNormalEditStateWindow* GetInstance();

  void PlaceOverFrame(bool show) override;
  void FitBrowser(bool apply, const RECT& client) override;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CNormalEditStateWindow();
  void PlaceHost(int width, int height);
};
