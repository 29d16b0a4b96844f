#include "app/controls/item_page_ui.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "app/controls/shell_providers.h"
#include "platform/dui/option_ui.h"
#include "platform/dui/paint_manager_ui.h"

namespace {

constexpr RECT kFirstPagePadding{12, 0, 12, 0};
constexpr RECT kLaterPagePadding{10, 25, 10, 0};

int IntegerIn(const DuiLib::CDuiString& text) {
  return static_cast<int>(std::wcstol(text.Str().c_str(), nullptr, 10));
}

DuiLib::CContainerUI* AsContainer(DuiLib::CControlUI* control) {
  return control ? static_cast<DuiLib::CContainerUI*>(control->GetInterface(L"Container")) : nullptr;
}

}  // namespace

void* CItemPageUI::GetInterface(const wchar_t* name) {
  return wcscasecmp(name, L"ItemPageUI") == 0 ? this : CVerticalLayoutUI::GetInterface(name);
}

DuiLib::CControlUI* CItemPageUI::CreateItem(size_t index) {
  if (OnCreateItem.IsEmpty() || index >= m_items.size()) return nullptr;
  SItemRecord copy = m_items[index];
  SCreateItemRequest request;
  request.item = &copy;
  OnCreateItem(&request);
  return request.created;
}

DuiLib::CControlUI* CItemPageUI::InPager(const wchar_t* name) const {
  return m_contentPage ? m_contentPage->FindSubControl(name) : nullptr;
}

void CItemPageUI::BuildPages() {
  m_pageRoot = m_pageBuilder.IsLoaded() ? m_pageBuilder.Create(nullptr, m_pManager)
                                        : m_pageBuilder.Create(L"RightBar\\Item\\ItemPage.xml", nullptr, nullptr,
                                                               m_pManager);
  if (!m_pageRoot) return;
  m_contentView = AsContainer(AsContainer(m_pageRoot)->FindSubControl(L"contentViewLayout"));
  m_contentPage = AsContainer(AsContainer(m_pageRoot)->FindSubControl(L"contentPageLayout"));
  const size_t shown = std::min<size_t>(static_cast<size_t>(m_pageSize), m_items.size());
  if (shown == 0 || !m_contentView || !m_contentPage) return;
  for (size_t i = 0; i < shown; ++i) {
    if (DuiLib::CControlUI* control = CreateItem(i)) {
      m_contentView->Add(control);
      control->SetPadding(kFirstPagePadding);
    }
  }
  DuiLib::CDialogBuilder barBuilder;
  if (DuiLib::CControlUI* bar = barBuilder.Create(L"RightBar\\Item\\CloudItemPage.xml", nullptr, nullptr, m_pManager)) {
    m_contentPage->Add(bar);
  }
  FillPagerBar(0);
  for (const wchar_t* name : {L"firstBtn", L"preBtn", L"nextBtn", L"lastBtn"}) {
    if (DuiLib::CControlUI* button = InPager(name)) button->OnNotify += DuiLib::MakeDelegate(this, &CItemPageUI::OnPagerClick);
  }
  m_contentPage->SetUserData(std::to_wstring(m_items.size()).c_str());
}

void CItemPageUI::FillPagerBar(int start) {
  auto* pageIndex = AsContainer(InPager(L"pageIndex"));
  if (!pageIndex) return;
  pageIndex->SetUserData(std::to_wstring(start).c_str());
  pageIndex->RemoveAll();
  const int page = start / m_pageSize + 1;
  auto* option = new DuiLib::COptionUI;
  option->SetText(std::to_wstring(page).c_str());
  option->SetGroup((L"Group" + std::to_wstring(page)).c_str());
  option->SetAttribute(L"textcolor", L"#FF29A814");
  option->SetAttribute(L"selectedtextcolor", L"#FF29A814");
  option->SetFixedWidth(24);
  option->SetFixedHeight(24);
  option->SetBkImage(L"file='RightBar\\Item\\btn_page_num.png' source='0,0,24,24'");
  option->SetAttribute(L"selectedimage", L"file='RightBar\\Item\\btn_page_num.png' source='24,0,48,24'");
  pageIndex->Add(option);
  option->OnNotify += DuiLib::MakeDelegate(this, &CItemPageUI::OnPagerClick);
  option->Selected(true, false);
}

bool CItemPageUI::OnPagerClick(void* param) {
  auto* notice = static_cast<DuiLib::TNotifyUI*>(param);
  if (notice->sType != L"click" || !notice->pSender || !m_contentView) return true;
  // Text that is no number counts as 0: the first page.
  const int total = IntegerIn(m_contentPage->GetUserData());
  DuiLib::CControlUI* pageIndex = InPager(L"pageIndex");
  const int start = pageIndex ? std::max(0, IntegerIn(pageIndex->GetUserData())) : 0;
  const int pages = total / m_pageSize + (total % m_pageSize ? 1 : 0);
  const std::wstring name = notice->pSender->GetName().Str();
  int target = -1;
  if (name == L"firstBtn") {
    target = 1;
  } else if (name == L"preBtn") {
    target = start / m_pageSize >= 1 ? start / m_pageSize : -1;
  } else if (name == L"nextBtn") {
    target = start / m_pageSize + 2 <= pages ? start / m_pageSize + 2 : -1;
  } else if (name == L"lastBtn") {
    target = pages;
  } else {
    target = IntegerIn(notice->pSender->GetText());
  }
  if (target < 1 || (target - 1) * m_pageSize == start) return true;

  const int first = (target - 1) * m_pageSize;
  m_contentView->SetTag(0);
  m_contentView->RemoveAll();
  Explorers().HideItemExplorer();
  const int count = std::min(m_pageSize, static_cast<int>(m_items.size()) - first);
  for (int i = 0; i < count; ++i) {
    if (DuiLib::CControlUI* control = CreateItem(static_cast<size_t>(first + i))) {
      control->SetPadding(kLaterPagePadding);
      m_contentView->Add(control);
    }
  }
  FillPagerBar(first);
  return true;
}
