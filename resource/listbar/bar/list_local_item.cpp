#include "resource/listbar/bar/list_local_item.h"

#include "core/events/event_bus.h"
#include "core/events/event_ids.h"
#include "resource/explorer/group_explorer_ui.h"
#include "resource/listbar/count_badge.h"

CListLocalItem::~CListLocalItem() {
  CEventBus::GetInstance()->Unsubscribe(event_id::kChapterChanged,
                                        MakeEventDelegate(this, &CListLocalItem::OnChapterChanged));
}

void CListLocalItem::DoInit() {
  CListBarItem::DoInit();
  CEventBus::GetInstance()->Subscribe(event_id::kChapterChanged,
                                      MakeEventDelegate(this, &CListLocalItem::OnChapterChanged));
  m_totalLabel = dynamic_cast<DuiLib::CLabelUI*>(FindSubControl(L"TotalCount"));
}

std::wstring CListLocalItem::GetCaption() const {
  DuiLib::CControlUI* content = const_cast<CListLocalItem*>(this)->FindSubControl(L"ContentBtn");
  return content ? content->GetText().Str() : std::wstring();
}

void CListLocalItem::SetCount(int count) {
  m_count = count;
  ShowCountText(m_totalLabel, count);
}

void CListLocalItem::OnItemClick(DuiLib::TNotifyUI& msg) {
  CByteStream description(1024);
  description.WriteInt(m_count);
  description.WriteWString(name);
  description.WriteWString(GetCaption());
  description.position = 0;
  CByteStream chapter(1024);
  chapter.WriteWString(m_chapter);
  chapter.WriteWString(m_chapterTitle);
  chapter.position = 0;
  CGroupExplorerUI::GetInstance()->FillCards(kind, &description, &chapter, m_rightClicked ? 1 : 0);
  m_rightClicked = false;
  FireClick(msg);
}

void CListLocalItem::OnItemRClick(DuiLib::TNotifyUI& msg) {
  m_rightClicked = true;
  FireRClick(msg);
}

bool CListLocalItem::OnChapterChanged(SEventRecord* record) {
  auto* stream = record ? reinterpret_cast<CByteStream*>(record->first) : nullptr;
  if (stream == nullptr) return true;
  stream->position = 0;
  m_chapter = stream->ReadWString();
  m_chapterTitle = stream->ReadWString();
  return true;
}
