#include "app/controls/message_box_parts.h"

#include <cwchar>

namespace {

constexpr std::wstring_view kButtonPrefix = L"msgboxbtn";

const wchar_t* const kIcons[] = {
    L"file='MessageBox\\bk_success.png' source='0,0,48,48'",
    L"file='MessageBox\\bk_info.png' source='0,0,48,48'",
    L"file='MessageBox\\bk_warning.png' source='0,0,48,48'",
    L"file='MessageBox\\bk_error.png' source='0,0,48,48'",
    L"file='MessageBox\\bk_ask.png' source='0,0,48,48'",
};

}  // namespace

std::vector<std::wstring> SplitButtonCaptions(std::wstring_view buttons) {
  std::vector<std::wstring> captions;
  const size_t firstComma = buttons.find(L',');
  const wchar_t separator = firstComma == std::wstring_view::npos || firstComma == 0 ? L'|' : L',';
  std::wstring_view rest = buttons;
  size_t next = rest.find(separator);
  while (next != std::wstring_view::npos && next > 0) {
    captions.emplace_back(rest.substr(0, next));
    rest = rest.substr(next + 1);
    next = rest.find(separator);
  }
  // A separator left at the front (a doubled one) gives one empty caption and ends the list.
  if (!rest.empty()) captions.emplace_back(next == std::wstring_view::npos ? rest : rest.substr(0, next));
  return captions;
}

const wchar_t* MessageBoxIcon(int type) {
  return type >= 0 && type < static_cast<int>(std::size(kIcons)) ? kIcons[type] : nullptr;
}

int MessageBoxButtonResult(std::wstring_view name) {
  if (!name.starts_with(kButtonPrefix)) return -1;
  std::wstring suffix(name.substr(kButtonPrefix.size()));
  return kMessageBoxButtonBase + static_cast<int>(std::wcstol(suffix.c_str(), nullptr, 10));
}

DuiLib::CControlUI* FindInBox(DuiLib::CPaintManagerUI& manager, const wchar_t* name) {
  DuiLib::CControlUI* box = manager.FindControl(L"MessageBox");
  return box ? manager.FindSubControlByName(box, name) : nullptr;
}

void SetMessageBoxIcon(DuiLib::CPaintManagerUI& manager, int type) {
  DuiLib::CControlUI* icon = FindInBox(manager, L"type");
  const wchar_t* image = MessageBoxIcon(type);
  if (!icon || !image) return;
  icon->SetBkImage(image);
  icon->Invalidate();
}

void ShowButtonCaptions(DuiLib::CPaintManagerUI& manager, const wchar_t* buttons) {
  if (!buttons) return;
  std::vector<std::wstring> captions = SplitButtonCaptions(buttons);
  for (size_t k = 0; k < captions.size(); ++k) {
    std::wstring name = std::wstring(kButtonPrefix) + std::to_wstring(k + 1);
    DuiLib::CControlUI* button = FindInBox(manager, name.c_str());
    if (!button) continue;
    button->SetText(captions[k].c_str());
    button->SetVisible(true);
  }
}

void FillMessageBox(DuiLib::CPaintManagerUI& manager, const SMessageBoxTexts& texts) {
  if (DuiLib::CControlUI* title = FindInBox(manager, L"title")) {
    title->SetText(texts.title.c_str());
    title->SetToolTip(texts.title.c_str());
  }
  if (DuiLib::CControlUI* content = FindInBox(manager, L"content")) {
    content->SetVisible(true);
    content->SetText(texts.content.c_str());
    content->SetToolTip(texts.content.c_str());
  }
  SetMessageBoxIcon(manager, texts.type);
  ShowButtonCaptions(manager, texts.buttons);
}
