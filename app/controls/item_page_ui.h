// A long list of resource items shown a page at a time (twenty a page) with a
// pager bar: first, previous, the current page's number, next and last. The
// items are opaque here: for each item to show, OnCreateItem asks the
// subscriber (the group explorer) for its control. The subscriber fills
// Items(), calls BuildPages and places PageRoot() in its own layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dui/container_ui.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/vertical_layout_ui.h"

struct SItemRecord {
  int32_t kind = 0;
  std::wstring title;
  std::wstring path;
  std::wstring id;
  std::wstring extra;
};

// What OnCreateItem receives; the handler puts the item's control in `created`.
struct SCreateItemRequest {
  uintptr_t reserved[2] = {0, 0};
  DuiLib::CControlUI* created = nullptr;
  const SItemRecord* item = nullptr;
};

class CItemPageUI : public DuiLib::CVerticalLayoutUI {
 public:
  const wchar_t* GetClass() const override { return L"ItemPage"; }
  void* GetInterface(const wchar_t* name) override;

  void BuildPages();
  std::vector<SItemRecord>& Items() { return m_items; }
  DuiLib::CControlUI* PageRoot() const { return m_pageRoot; }
  DuiLib::CContainerUI* ContentView() const { return m_contentView; }
  DuiLib::CContainerUI* ContentPage() const { return m_contentPage; }

  DuiLib::CEventSource OnCreateItem;

 private:
  DuiLib::CControlUI* CreateItem(size_t index);
  void FillPagerBar(int start);
  bool OnPagerClick(void* param);
  DuiLib::CControlUI* InPager(const wchar_t* name) const;

  int m_pageSize = 20;
  std::vector<SItemRecord> m_items;
  DuiLib::CDialogBuilder m_pageBuilder;
  DuiLib::CControlUI* m_pageRoot = nullptr;
  DuiLib::CContainerUI* m_contentView = nullptr;
  DuiLib::CContainerUI* m_contentPage = nullptr;
};
