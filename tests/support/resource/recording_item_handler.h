// A handler for card tests: a record-only handler that writes down every
// action a card hands it, and plays what a real handler would report to its
// cards (a transfer's progress and end, a deletion, a renaming).
#pragma once

#include <string>
#include <vector>

#include "resource/card/record_only_handler.h"
#include "resource/card/resource_item_ex_ui.h"

namespace orva::test {

class CRecordingItemHandler : public CRecordOnlyHandler {
 public:
  struct SCall {
    std::wstring what;
    WPARAM code = 0;
    POINT point{};
    CStyleItemUI* trigger = nullptr;
  };
  using CRecordOnlyHandler::CRecordOnlyHandler;

  void OnClick(const std::wstring&) override { Record(L"click"); }
  bool OnKeyDown(DuiLib::TEventUI& event) override {
    Record(L"key", event.chKey);
    return true;
  }
  void OnButton(DuiLib::TNotifyUI& request) override { Record(L"button", request.wParam, request.ptMouse); }
  void OnMenuCommand(DuiLib::TNotifyUI& notify) override { Record(L"menu", notify.wParam); }
  void ShowMenu(const std::wstring&) override { Record(L"rightclick"); }
  void LoadThumbnail(const std::wstring&) override { Record(L"thumbnail"); }
  void InsertAt(DuiLib::TNotifyUI& request) override { Record(L"insert", 0, request.ptMouse); }
  std::wstring GetChapterInfo() const override { return chapterInfo; }
  std::wstring GetProvider() const override { return provider; }

  // What the handler's transfer, delete and rename answers do to its cards.
  template <typename Action>
  void ForEachCard(Action action) {
    for (CStyleItemUI* card : std::vector<CStyleItemUI*>(Cards())) {
      if (auto* listener = dynamic_cast<CResourceItemExUI*>(card)) action(*listener);
    }
  }

  std::vector<SCall> calls;
  // What the card's chapter and provider rows show, as a resource handler would read them.
  std::wstring chapterInfo;
  std::wstring provider;

 private:
  void Record(const wchar_t* what, WPARAM code = 0, POINT point = {}) { calls.push_back({what, code, point, GetTrigger()}); }
};

class CRecordingHandlerFactory : public IItemHandlerFactory {
 public:
  IItemHandler* CreateHandler(const wchar_t* className) override {
    return new CRecordingItemHandler(className);
  }
};

}  // namespace orva::test
