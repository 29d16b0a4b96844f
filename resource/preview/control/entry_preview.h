// The previews of a side-panel list's entries in the normal edit-state window
// (the e-book's pages, the new-word cards): the entries in list order and the
// one on show, whose handler reports to the preview while its content lives,
// the resource asked for last, and the close when the current chapter
// changes (event 1001). Each preview shows its own entry. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/events/event_delegate.h"
#include "core/stream/byte_stream.h"
#include "resource/card/item_handler.h"
#include "resource/preview/control/preview_entries.h"
#include "resource/preview/control/preview_pane.h"

class CNormalEditStateWindow;
class CPreviewHolder;

class CEntryPreview : public CPreviewPane, public IDownloadListener {
 public:
  static constexpr int kFetchButton = 13;
  static constexpr int kInsertButton = 1;
  static constexpr int32_t kChapterChangedEvent = 1001;

  ~CEntryPreview() override;

  void ClearItems();
  // {handler, card}: what the record lacks reads 0.
  void AddItem(CByteStream& record);
  std::wstring GetResourceId() const { return m_resourceId; }
  const std::vector<CPreviewEntries::SEntry>& Entries() const { return m_entries.Entries(); }
  size_t CurrentIndex() const { return m_current; }
  // False at either end.
  virtual bool OnPrevious() = 0;
  virtual bool OnNext() = 0;

 protected:
  CEntryPreview(const wchar_t* skin, int contentTag, const wchar_t* who);

  void Close() override;
  void Step(int direction) override;

  CNormalEditStateWindow& m_host;
  std::unique_ptr<CPreviewHolder> m_holder;
  CPreviewEntries m_entries{*m_holder};
  size_t m_current = 0;
  std::wstring m_resourceId;

 private:
  bool OnChapterChanged(SEventRecord*);
};
