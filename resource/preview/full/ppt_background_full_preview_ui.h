// The slide-background preview's backgrounds over the whole monitor (the
// full preview window, content tag 5): the background fitted into the
// window, previous and next handed back to the slide-background preview,
// which hands the new background here, and its closing reported to it.
// UI thread only.
#pragma once

#include <string>

#include "resource/preview/full/full_preview_content.h"

class IImageFullPreviewListener;

class CPPTBackgroudFullPreviewUI : public CFullPreviewContent {
 public:
  static constexpr int kContentTag = 5;

  static CPPTBackgroudFullPreviewUI* GetInstance();

  void SetListener(IImageFullPreviewListener* listener) { m_listener = listener; }
  IImageFullPreviewListener* Listener() const { return m_listener; }
  // Shows itself with the picture at path.
  void SetImage(const std::wstring& path);

 private:
  CPPTBackgroudFullPreviewUI();

  void AfterClose() override;
  bool OnPrevious(void*) override;
  bool OnNext(void*) override;
  void FitPicture() override;

  IImageFullPreviewListener* m_listener = nullptr;
};
