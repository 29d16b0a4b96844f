// The e-book preview's page over the whole monitor (the full preview window,
// content tag 2): the page fitted into the window from a JPEG copy made once
// per page file and size, and the keys and arrows paging the e-book preview
// while it is on show in its own window, which hands the new page here.
// UI thread only.
#pragma once

#include <string>

#include "resource/preview/full/full_preview_content.h"

class CEBookFullPreviewUI : public CFullPreviewContent {
 public:
  static constexpr int kContentTag = 2;

  static CEBookFullPreviewUI* GetInstance();

  // Shows itself with the page picture at path.
  void ShowPage(const std::wstring& path);
  // The copy on show; empty while none.
  const std::wstring& ShownCopy() const { return m_copy; }

 private:
  CEBookFullPreviewUI();

  bool OnPrevious(void*) override;
  bool OnNext(void*) override;
  void FitPicture() override;

  std::wstring m_copy;
};
