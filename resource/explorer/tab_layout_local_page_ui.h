// CTabLayoutLocalPageUI: the search results among the teacher's own files,
// with the tabs, overview, count labels and pager of the cloud results page.
// Its results are handed over as one stream per kind (count, then path,
// display name and chapter per file); it keeps a copy of each and turns
// pages over that copy, so it shows what was handed over until the next
// fill. UI thread only.
#pragma once

#include <array>

#include "resource/explorer/tab_layout_page_ui.h"

class CLocalItemUI;

class CTabLayoutLocalPageUI : public CTabLayoutPageUI {
 public:
  const wchar_t* GetClass() const override { return L"TabLayoutLocalPageUI"; }
  void* GetInterface(const wchar_t* name) override;

  bool FillLocal(int kindIndex, CByteStream& stream, bool first);
  void FillLocalSummary(int kindIndex, CByteStream& stream);
  CLocalItemUI* CreateLocalItem();

 protected:
  void TurnPage(int kindIndex, int start, int size, int total) override;

 private:
  // The next file's card from the stream; the file's texts are read even when no card is made.
  CLocalItemUI* ReadLocalCard(CByteStream& stream);
  // Shows the files from `start` of the kept stream of the kind; returns how many it holds.
  int ShowFiles(SKindControls& kind, int kindIndex, int start, int size);

  std::array<CByteStream, kSearchKinds> m_kept{CByteStream(0), CByteStream(0), CByteStream(0), CByteStream(0),
                                                CByteStream(0)};
};
