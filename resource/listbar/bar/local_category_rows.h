// The local source's category rows, one per kind of the teacher's files.
// The kind is written in DoInit, before the list bar counts or clicks a row.
#pragma once

#include "resource/listbar/bar/list_local_item.h"

class CListLocalKindItem : public CListLocalItem {
 public:
  explicit CListLocalKindItem(int rowKind) : m_kind(rowKind) {}
  void DoInit() override {
    CListLocalItem::DoInit();
    kind = m_kind;
  }

 private:
  int m_kind;
};

#define ORVA_LOCAL_ROW(Class, code)                \
  class Class : public CListLocalKindItem {         \
   public:                                          \
    Class() : CListLocalKindItem(code) {}           \
  }

ORVA_LOCAL_ROW(CListLocalCourseItem, 52);
ORVA_LOCAL_ROW(CListLocalVideoItem, 53);
ORVA_LOCAL_ROW(CListLocalImageItem, 54);
ORVA_LOCAL_ROW(CListLocalFlashItem, 55);
ORVA_LOCAL_ROW(CListLocalVolumeItem, 56);
ORVA_LOCAL_ROW(CListLocalQuestionItem, 57);
ORVA_LOCAL_ROW(CListLocalCoursewareObjectsItem, 58);
ORVA_LOCAL_ROW(CListLocalVRResourceItem, 59);

#undef ORVA_LOCAL_ROW
