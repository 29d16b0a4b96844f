// The tabs and grids of the multimedia see-more window: one tile and one grid
// for each of its four kinds (video, image, animation, audio). A tile is a tab
// header (title and count) whose query asks for the kind's whole list (at most
// 500) only to count it: it never makes cards. A grid shows one page of at
// most 18 cards in six columns; the window fetches each page itself and hands
// it to the grid. The four tiles differ only in a row of one table, and so do
// the four grids. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "resource/assets/assets_item.h"
#include "resource/assets/assets_layout.h"

// The four kinds, in the window's numbering.
enum class EAssetsMoreKind { kVideo = 1, kImage = 2, kAnimation = 3, kAudio = 4 };

struct SAssetsMoreKind {
  EAssetsMoreKind kind;
  int title;  // text id of the tab
  std::wstring (*query)(const std::wstring& chapter, const std::wstring& words, int32_t offset, int32_t count,
                        int32_t userId, int64_t organisationId);
  std::wstring (*shortQuery)(const std::wstring& chapter, const std::wstring& words, int64_t owner);
  bool (*decode)(const char* reply, CByteStream* stream, int length);
  int cardKind;                    // the kind of its cards
  SAssetsGridSettings grid;        // its grid's settings
};

const SAssetsMoreKind& AssetsMoreKind(EAssetsMoreKind kind);

// The most cards a see-more grid shows, and the most items a tile counts.
constexpr int kAssetsMorePageSize = 18;
constexpr int kAssetsMoreCountLimit = 500;

class CAssetsItemMore : public CAssetsItem {
 public:
  explicit CAssetsItemMore(EAssetsMoreKind kind) : m_kind(AssetsMoreKind(kind)) {}
  const SAssetsMoreKind& Kind() const { return m_kind; }

  void DoInit() override;
  // A forced reload drops the answer held, so that the new one is taken.
  void Reload(bool force) override;
  // The kind's whole list for the chapter, counted; nothing is sent.
  bool OnChapterChanged(SEventRecord* record) override;
  // Shows the count; the answer's items are the window's to page through.
  bool OnReply(const CDownloadResult& reply) override;

 private:
  const SAssetsMoreKind& m_kind;
};

class CAssetsVideoItemMore : public CAssetsItemMore {
 public:
  CAssetsVideoItemMore() : CAssetsItemMore(EAssetsMoreKind::kVideo) {}
};
class CAssetsImageItemMore : public CAssetsItemMore {
 public:
  CAssetsImageItemMore() : CAssetsItemMore(EAssetsMoreKind::kImage) {}
};
class CAssetsFlashItemMore : public CAssetsItemMore {
 public:
  CAssetsFlashItemMore() : CAssetsItemMore(EAssetsMoreKind::kAnimation) {}
};
class CAssetsVolumeItemMore : public CAssetsItemMore {
 public:
  CAssetsVolumeItemMore() : CAssetsItemMore(EAssetsMoreKind::kAudio) {}
};

class CAssetsLayoutMore : public CAssetsLayout {
 public:
  explicit CAssetsLayoutMore(EAssetsMoreKind kind) : CAssetsLayout(AssetsMoreKind(kind).grid) {}
  void Init() override;
  // Replaces the cards by the list's first 18 items.
  void Arrange(CByteStream& list, int kind) override;
};
