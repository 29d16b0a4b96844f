// The slide-background preview's backgrounds over the whole monitor (the
// full preview window, content tag 5): the background fitted into the
// window, previous and next handed back to the slide-background preview,
// which hands the new background here, and its closing reported to it.
// UI thread only.
#pragma once

#include <string>

#include "resource/preview/full/listened_full_preview_content.h"

class CPPTBackgroudFullPreviewUI : public CListenedFullPreviewContent {
 public:
  static constexpr int kContentTag = 5;

  static CPPTBackgroudFullPreviewUI* GetInstance();

  // Shows itself with the picture at path.
  void SetImage(const std::wstring& path);

 private:
  CPPTBackgroudFullPreviewUI();

  void FitPicture() override;
};
