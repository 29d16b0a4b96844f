// The loading shade laid over the whole main window while the frame waits for
// the presentation host or a pack job: a text, wrapped at 600 pixels, beside
// a turning animation. One shade at a time; the shade deletes itself when its
// window goes, and the next request makes a new one. The shown flag keeps a
// close without a show from touching anything. UI thread only.
#pragma once

#include <string>

#include "app/services/show_services.h"
#include "platform/dui/window_impl_base.h"

class CShadeWindow : public DuiLib::WindowImplBase {
 public:
  static constexpr int kTextWrapWidth = 600;

  // The current shade; made, a pop-up of `owner` at 0, 0 and 0 x 0, when there is none.
  static CShadeWindow* GetInstance(HWND owner);
  static CShadeWindow* Existing();

  void Update(const std::wstring& text, bool animate);
  // The shade took the keyboard when it came: the frame gets it back before the shade goes, as
  // the owner of a closing active window would, or the frame's next click first has to win it back.
  void HandFocusBack();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ShadeWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ShadeWindow\\ShadeWindow.xml"; }
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  void InitWindow() override;
  void OnFinalMessage(HWND window) override;

 private:
  explicit CShadeWindow(HWND owner) : m_owner(owner) {}

  HWND m_owner;
};

void ShowShadeWindow(HWND frame, const std::wstring& text, bool animate);
void CloseShadeWindow();

// The frame's shade service: its texts come from the language tables.
class CShadeWindowService : public IShadeWindow {
 public:
  void ShowShadeWindow(HWND frame, int languageId) override;
  void CloseShadeWindow() override;
};
