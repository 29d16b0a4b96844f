// A real window holding a list of old-family cloud cards built from the
// explorer's card skin, each from a record of identifier, name, path and
// reference text; the cards keep what they were asked to insert.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/dui/window_impl_base.h"
#include "resource/card/skin/cloud_item_ui.h"

namespace orva::test {

class CTestCloudCard : public CCloudItemUI {
 public:
  using CCloudItemUI::OnDownloadCompleted;
  DuiLib::CProgressUI* Progress() const { return m_progress; }
  DuiLib::CContainerUI* Empty() const { return m_empty; }
  void OnDownloaded(int mode, const std::wstring& path) override { downloaded.push_back({mode, path}); }
  std::vector<std::pair<int, std::wstring>> downloaded;
};

class CCardListWindow : public DuiLib::WindowImplBase {
 public:
  HWND Open() { return Create(nullptr, L"CardList", DuiLib::UI_WNDSTYLE_DIALOG, 0, 0, 0, 400, 600); }
  DuiLib::CContainerUI* List() { return static_cast<DuiLib::CContainerUI*>(m_PaintManager.FindControl(L"list")); }
  CTestCloudCard* AddCard(const std::wstring& name) {
    return AddCard(name, L"/files/" + name, L"${ref-path}/" + name);
  }
  CTestCloudCard* AddCard(const std::wstring& name, const std::wstring& path, const std::wstring& reference) {
    DuiLib::CDialogBuilder builder;
    auto* card = dynamic_cast<CTestCloudCard*>(builder.Create(L"RightBar\\Item\\ResourceItem.xml", nullptr, this,
                                                              &m_PaintManager));
    EXPECT_NE(card, nullptr);
    CByteStream record(1024);
    for (const std::wstring& text : {L"id-" + name, name, path, reference}) {
      record.WriteWString(text);
    }
    record.position = 0;
    card->SetData(record);
    List()->Add(card);
    return card;
  }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"OrvaCardListWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"<Window size=\"400,600\"><VerticalLayout name=\"list\"/></Window>"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override {
    return std::wstring_view(name) == L"ResourceItem" ? new CTestCloudCard : nullptr;
  }
};

}  // namespace orva::test
