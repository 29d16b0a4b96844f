/*
 * Packs a card's parent list and its place in it into a stream, runs the preview window on that
 * record and then gives the card the focus.
 */
#include "resource/card/skin/photo_group_preview.h"

#include "app/services/preview_dialog.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/container_ui.h"

namespace {

constexpr int kRecordCapacity = 1024;

}  // namespace

void ShowPhotoGroupPreview(DuiLib::CControlUI& card, int32_t firstType, int32_t secondType, int32_t flag) {
  CByteStream group(kRecordCapacity);
  group.WritePointer(card.GetParent());
  const auto* list = dynamic_cast<DuiLib::CContainerUI*>(card.GetParent());
  // The index tells the window which picture to begin with; it is -1 when the parent is not a
  // container.
  group.WriteInt(list != nullptr ? list->GetItemIndex(&card) : -1);
  group.position = 0;
  SPreviewRequest request;
  request.content = SPreviewRequest::EContent::kPhotoGroup;
  // The request only points at the stream, which is local, so the record must be read before Run
  // returns.
  request.record = &group;
  request.firstType = firstType;
  request.secondType = secondType;
  request.flag = flag;
  PreviewDialogSlot::Get().Run(request);
  card.SetFocus();
}
