// A full-screen twin that hands its paging and its closing back to the
// preview that opened it, through the listener that preview sets while its
// content lives and takes out when the content goes (the image, question
// and slide-background twins); a twin without a listener pages nothing.
// UI thread only.
#pragma once

#include "resource/preview/full/full_preview_content.h"

class IImageFullPreviewListener;

class CListenedFullPreviewContent : public CFullPreviewContent {
 public:
  void SetListener(IImageFullPreviewListener* listener) { m_listener = listener; }
  IImageFullPreviewListener* Listener() const { return m_listener; }

 protected:
  using CFullPreviewContent::CFullPreviewContent;

  void AfterClose() override;
  bool OnPrevious(void*) override;
  bool OnNext(void*) override;

 private:
  IImageFullPreviewListener* m_listener = nullptr;
};
