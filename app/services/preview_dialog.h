// The resource preview window that cards open over the frame: a photo group,
// the pages of a cloud courseware or the slides of a local presentation, at
// the card the teacher chose. A card fills one request and the window runs
// modally until the teacher closes it; the preview cards inside it tell it
// which item is current and which picture to show large. The preview
// subsystem installs the real window; until then nothing shows and Run
// returns at once. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "app/services/service_slot.h"
#include "core/stream/byte_stream.h"

struct SPreviewRequest {
  enum class EContent { kPhotoGroup, kCourseSubItem, kLocalCourseSubItem, kVRResource };
  EContent content = EContent::kPhotoGroup;
  // Photo group: the list (8 bytes, WritePointer) and the card's index in it.
  // Cloud pages: selected index, 0, page count, one page-picture address per page.
  // Local slides: slide index, presentation path, then the card's slide list.
  // VR resource: 0, the handler (WritePointer), description, size, cached flag, picture count, then per
  // picture title, identifier, address, access level and picture address.
  const CByteStream* record = nullptr;
  // The window's two preview-type fields and its flag field.
  int32_t firstType = 0;
  int32_t secondType = 0;
  int32_t flag = 0;
  std::wstring title;
  bool insertButtonsVisible = true;
};

class IPreviewDialog {
 public:
  virtual ~IPreviewDialog() = default;
  // Shows the window over the frame and returns when it closed.
  virtual void Run(const SPreviewRequest& request) = 0;
  // Set by a preview card to its own index before it hands over its picture.
  virtual void SetCurrentIndex(int32_t index) = 0;
  // Makes the picture the window's current large one (with its size as text).
  virtual void SetDescription(const std::wstring& picturePath) = 0;
};

namespace preview_dialog {

struct SNoPreviewDialog : IPreviewDialog {
  void Run(const SPreviewRequest&) override {}
  void SetCurrentIndex(int32_t) override {}
  void SetDescription(const std::wstring&) override {}
};

}  // namespace preview_dialog

using PreviewDialogSlot = TServiceSlot<IPreviewDialog, preview_dialog::SNoPreviewDialog>;
