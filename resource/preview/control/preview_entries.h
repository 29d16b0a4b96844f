// The {handler, card} entries a preview pages through, in list order, and
// the handler of the entry on show, which has the preview's holder among its
// holders so that it reports that entry's transfers to the preview. A card
// that goes takes its entry's handler along, and that handler leaves the show
// when it was on show. UI thread only.
#pragma once

#include <vector>

#include "core/stream/byte_stream.h"

class CPreviewHolder;
class CStyleItemUI;
class IItemHandler;

class CPreviewEntries {
 public:
  struct SEntry {
    IItemHandler* handler = nullptr;
    CStyleItemUI* card = nullptr;
  };

  explicit CPreviewEntries(CPreviewHolder& holder) : m_holder(holder) {}
  ~CPreviewEntries();
  CPreviewEntries(const CPreviewEntries&) = delete;
  CPreviewEntries& operator=(const CPreviewEntries&) = delete;

  void Clear();
  // {handler, card}: what the record lacks reads 0.
  void Add(CByteStream& record);
  const std::vector<SEntry>& Entries() const { return m_entries; }
  size_t Size() const { return m_entries.size(); }
  IItemHandler* Shown() const { return m_handler; }
  // The entry's handler goes on show (the one before leaves) and is pressed
  // with code: a fetch names the entry's card as its trigger, an insert
  // carries no mouse point and no size. False when the entry has no handler.
  bool Press(size_t index, int code, bool insert);
  // The handler on show leaves it.
  void Leave();

 private:
  bool OnCardDestroyed(void* card);

  CPreviewHolder& m_holder;
  std::vector<SEntry> m_entries;
  IItemHandler* m_handler = nullptr;
};
