// The frame's preview window behind the cards' preview seam: a card's
// request opens a new preview dialog over the main window, of the kind its
// content and types name, fills it from the card's record, and runs it until
// the teacher closes it. The cards' own calls (the current item and its
// picture) reach the dialog on show. UI thread only.
#pragma once

#include "app/services/preview_dialog.h"

class CPreviewDialogService : public IPreviewDialog {
 public:
  void Run(const SPreviewRequest& request) override;
  void SetCurrentIndex(int32_t index) override;
  void SetDescription(const std::wstring& picturePath) override;
};

// The kind of dialog a card's request asks for: 1 cloud pages, 2 cloud
// pictures, 3 local slides, 4 local pictures, 5 a VR resource.
int32_t PreviewKindOf(const SPreviewRequest& request);
