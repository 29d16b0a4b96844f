// What the full-screen image preview tells the image preview that opened it.
#pragma once

class IImageFullPreviewListener {
 public:
  virtual ~IImageFullPreviewListener() = default;
  virtual void OnFullPreviewPrevious() = 0;
  virtual void OnFullPreviewNext() = 0;
  virtual void OnFullPreviewClosed() = 0;
};
