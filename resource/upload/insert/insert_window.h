// CInsertWindow: the insert button's menu of the three local inserts (a
// picture, a Flash animation, a video), most used first by the counts the
// frame keeps. Picking an entry posts the frame its UI command (15, 16, 17),
// which asks for the file; the menu stays until it loses the focus, then
// closes, gives the focus back to the frame and deletes itself. One is made
// for each opening. UI thread only.
#pragma once

#include <array>
#include <string>

#include "app/services/ui_command_services.h"
#include "platform/dui/dialog_builder.h"
#include "platform/dui/window_impl_base.h"

namespace DuiLib {
class CListUI;
}

struct SInsertEntry {
  const wchar_t* name;
  const wchar_t* normalImage;
  const wchar_t* hoverImage;
  const wchar_t* pressedImage;  // carried for the skin's designers; the menu draws no pressed state
  int titleText;
  WPARAM command;
};

inline constexpr std::array<SInsertEntry, 3> kInsertEntries{{
    {L"InsertPic", L"InsertWindow\\picture_normal.png", L"InsertWindow\\picture_hover.png",
     L"InsertWindow\\picture_pressed.png", 143000, 15},
    {L"InsertFlash", L"InsertWindow\\animation_normal.png", L"InsertWindow\\animation_hover.png",
     L"InsertWindow\\animation_hover.png", 143001, 16},
    {L"InsertVideo", L"InsertWindow\\video_normal.png", L"InsertWindow\\video_hover.png",
     L"InsertWindow\\video_pressed.png", 143002, 17},
}};

class CInsertWindow : public DuiLib::WindowImplBase {
 public:
  CInsertWindow();
  // Places the menu's top-left corner at the screen point and fills its entries by the counts.
  void ShowMenu(HWND owner, POINT at, const SInsertCounts& counts);
  // Makes the menu over `frame` as the frame opens it (UI command 14) and shows it with the focus.
  static CInsertWindow* Open(HWND frame, POINT at, const SInsertCounts& counts);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"InsertWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"InsertWindow\\InsertWindow.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;
  LRESULT OnKillFocus(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void OnFinalMessage(HWND window) override;

 private:
  void AddEntry(DuiLib::CListUI& list, size_t index);
  bool OnEntryEvent(void* event);

  DuiLib::CDialogBuilder m_builder;
  HWND m_owner = nullptr;
  std::array<std::wstring, kInsertEntries.size()> m_titles;
};
