// The card a preview enters among a resource handler's holders, so that the
// handler reports that resource's transfers to the preview. It is never
// shown; it hands each report to the preview's listener while the preview's
// content lives, and drops the reports that arrive after it went.
// UI thread only.
#pragma once

#include <functional>

#include "resource/card/style_item_ui.h"

class CPreviewHolder : public CStyleItemUI, public IDownloadListener {
 public:
  // contentLives: whether the preview still shows the content the reports are for.
  CPreviewHolder(IDownloadListener& preview, std::function<bool()> contentLives)
      : CStyleItemUI(nullptr), m_preview(preview), m_contentLives(std::move(contentLives)) {}

  void OnStart() override {
    if (m_contentLives()) m_preview.OnStart();
  }
  void OnResult(const CDownloadResult& progress) override {
    if (m_contentLives()) m_preview.OnResult(progress);
  }
  void OnCompleted(const CDownloadResult& result) override {
    if (m_contentLives()) m_preview.OnCompleted(result);
  }
  void OnStateChanged(const CDownloadResult& state) override {
    if (m_contentLives()) m_preview.OnStateChanged(state);
  }

  // Leaves handler's holders before the preview forgets it: a preview that
  // forgot a handler while still its holder heard its reports twice later.
  void Leave(IItemHandler*& handler);
  // The same after cancelling the handler's running transfer: the preview that goes ends what it started.
  void LeaveCancelling(IItemHandler*& handler);

 private:
  IDownloadListener& m_preview;
  std::function<bool()> m_contentLives;
};
