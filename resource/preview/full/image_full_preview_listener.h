// What a full-screen twin tells the preview that opened it, when the twin
// hands its paging and its closing back (the image, question and
// slide-background previews).
#pragma once

class IImageFullPreviewListener {
 public:
  virtual ~IImageFullPreviewListener() = default;
  virtual void OnFullPreviewPrevious() = 0;
  virtual void OnFullPreviewNext() = 0;
  virtual void OnFullPreviewClosed() = 0;
};
