#include "resource/assets/assets_more.h"

#include <algorithm>
#include <array>

#include "cloud/current/current_chapter.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/url/resource_query_urls.h"
#include "platform/dui/language.h"
#include "app/controls/more_button_layouts.h"

namespace {

constexpr SIZE kCardSize{157, 137};
constexpr RECT kCardPadding{5, 3, 5, 3};
constexpr int kChildPadding = 14;
constexpr int kColumns = 6;

constexpr SAssetsGridSettings Grid(const wchar_t* name, int hint, const wchar_t* icon) {
  return {name, kColumns, -1, kCardSize, EItemKindRule::kGiven, ECardPadding::kNone, 0, hint, 0, 0, icon, false};
}

const std::array<SAssetsMoreKind, 4> kKinds{{
    {EAssetsMoreKind::kVideo, 124013, &BuildVideoQueryUrl, &BuildVideoQueryUrlSimple, &ParseVideoList, 2,
     Grid(L"more videos", 123011, L"RightBar\\Explorer\\resless_icon_video.png")},
    {EAssetsMoreKind::kImage, 124009, &BuildImageQueryUrl, &BuildImageQueryUrlSimple, &ParseImageList, 3,
     Grid(L"more images", 123012, L"RightBar\\Explorer\\resless_icon_photo.png")},
    {EAssetsMoreKind::kAnimation, 124006, &BuildFlashQueryUrl, &BuildFlashQueryUrlSimple, &ParseFlashList, 4,
     Grid(L"more animations", 123013, L"RightBar\\Explorer\\resless_icon_flash.png")},
    {EAssetsMoreKind::kAudio, 124015, &BuildVolumeQueryUrl, &BuildVolumeQueryUrlSimple, &ParseVolumeList, 5,
     Grid(L"more audio", 123014, L"RightBar\\Explorer\\resless_icon_volume.png")},
}};

}  // namespace

const SAssetsMoreKind& AssetsMoreKind(EAssetsMoreKind kind) {
  return kKinds[std::clamp(static_cast<int>(kind), 1, 4) - 1];
}

void CAssetsItemMore::DoInit() {
  m_title = DuiLib::CLanguage::GetText(m_kind.title).GetData();
  SetQueryUrl(m_kind.shortQuery(GetCurrentChapterGuid(), L"", 0));
  CAssetsItem::DoInit();
}

void CAssetsItemMore::Reload(bool force) {
  if (force) m_replyBuffer.reset();
  CAssetsItem::Reload(force);
}

bool CAssetsItemMore::OnChapterChanged(SEventRecord* record) {
  SetQueryUrl(m_kind.query(ChapterOf(record), L"", 0, kAssetsMoreCountLimit, 0, 0));
  return CAssetsItem::OnChapterChanged(record);
}

bool CAssetsItemMore::OnReply(const CDownloadResult& reply) {
  // An answer held stands until a forced reload or a chapter change drops it.
  if (m_replyBuffer) return false;
  const auto decode = [this](const char* body, int length, CByteStream& list) {
    return m_kind.decode(body, &list, length);
  };
  HandleAnswer(reply, decode, [](CByteStream& list) {
    list.position = 0;
    return list.size >= 4 ? list.ReadInt() : 0;
  });
  FireLoaded();
  return true;
}

void CAssetsLayoutMore::Init() {
  CAssetsLayout::Init();
  if (content) content->SetChildPadding(kChildPadding);
}

void CAssetsLayoutMore::Arrange(CByteStream& list, int kind) {
  if (content) content->RemoveAll();
  list.position = 0;
  const int32_t count = list.size >= 4 ? list.ReadInt() : 0;
  if (count > kAssetsMorePageSize) {
    const int32_t shown = kAssetsMorePageSize;
    list.WriteBytesAt(sizeof(shown), 0, &shown);
  }
  CAssetsLayout::Arrange(list, kind);
  if (!content) return;
  for (int i = 0; i < content->GetCount(); ++i) {
    DuiLib::CControlUI* card = content->GetItemAt(i);
    card->SetPadding(kCardPadding);
    card->SetFixedHeight(kCardSize.cy);
    card->SetFixedWidth(kCardSize.cx);
  }
}
