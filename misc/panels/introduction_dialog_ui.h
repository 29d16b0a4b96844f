// The new version's features after an update, as slides laid over the main
// window: full-size pictures that page by themselves every three seconds, a
// row of dots to jump between them, and two buttons that close the show. At
// most eleven slides are counted (later ones are added but never shown). One
// per process; its window is made by the view and closing it keeps the
// object. UI thread only; the paging timer's procedure runs there too.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/services/view_services.h"
#include "platform/dui/horizontal_layout_ui.h"
#include "platform/dui/window_impl_base.h"

class CSliderTabLayoutUI;

class CIntroductionDialogUI : public DuiLib::WindowImplBase, public IIntroductionDialogUI {
 public:
  static constexpr UINT_PTR kPagingTimer = 100;
  static constexpr UINT kPagingMs = 3000;
  static constexpr int kMaxCountedSlides = 11;

  static CIntroductionDialogUI* GetInstance();
  ~CIntroductionDialogUI() override;

  HWND GetHWND() override { return DuiLib::WindowImplBase::GetHWND(); }
  HWND Create(HWND owner) override;
  void ShowPages(const RECT& rect, const std::vector<std::wstring>& pictures) override;

  void AddSlide(const std::wstring& picture);
  void AddSlides(const std::vector<std::wstring>& pictures);
  void LayoutOver(const RECT& rect);
  void ShowSlide(int index);
  void OnPagingTimer();

  int CurrentSlide() const { return m_current; }
  int CountedSlides() const { return m_count; }
  bool IsPaging() const { return m_paging; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"IntroductionDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Introduction\\Introduction.xml"; }
  void InitWindow() override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  static void OnTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
  void StartPaging();
  void StopPaging();
  void LightDot(int index);

  CSliderTabLayoutUI* m_slides = nullptr;
  DuiLib::CHorizontalLayoutUI* m_dotRow = nullptr;
  int m_current = 0;
  int m_count = 0;
  bool m_paging = false;
  std::map<int, DuiLib::CControlUI*> m_dots;
};
