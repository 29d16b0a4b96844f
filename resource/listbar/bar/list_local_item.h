// The rows of the teacher's local resources: a click describes the category
// to the group explorer (its count, name and caption, and the chapter last
// announced), which lists it from the local catalogue. A right click is
// remembered and handed to the explorer by the next click, once.
#pragma once

#include "platform/dui/label_ui.h"
#include "resource/listbar/bar/list_bar_item.h"

class CListLocalItem : public CListBarItem {
 public:
  ~CListLocalItem() override;

  void DoInit() override;
  void OnItemClick(DuiLib::TNotifyUI& msg) override;
  void OnItemRClick(DuiLib::TNotifyUI& msg) override;
  bool OnChapterChanged(SEventRecord* record) override;

  virtual void SetCount(int count);
  // GetName and GetCount are the toolkit's own (control name, child count): these say what the row lists.
  virtual std::wstring GetCategoryName() const { return name; }
  virtual std::wstring GetCaption() const;
  virtual int GetResourceCount() const { return m_count; }
  bool IsRightClicked() const { return m_rightClicked; }

 private:
  DuiLib::CLabelUI* m_totalLabel = nullptr;
  int m_count = 0;
  std::wstring m_chapter;
  std::wstring m_chapterTitle;
  bool m_rightClicked = false;
};
