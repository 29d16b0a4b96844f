// The suggestion box, opened modally from the version log: the teacher writes
// a wish for the product and sends it, with her user id and the program's
// version, in the same form body as the feedback. The box closes when the
// post succeeds and keeps the text when it fails; a second send while one
// runs does nothing. The destructor cancels a post still running. UI thread
// only.
//
// The box object lives on the heap: once its window is gone it is freed at
// once, or, when its post's reply is already being handed over, when that
// reply arrives.
#pragma once

#include <cstdint>
#include <string>

#include "platform/dui/window_impl_base.h"

class CIWantMoreUI : public DuiLib::WindowImplBase {
 public:
  static constexpr const wchar_t* kPostPath = L"/Orvaneppt/iWant.php";
  static constexpr int kWidth = 886;
  static constexpr int kHeight = 523;

  ~CIWantMoreUI() override;

  // Centred in the rectangle at 886 x 523.
  void PlaceCentered(HWND window, int left, int top, int right, int bottom);
  void SubmitSuggestion();
  bool IsSending() const { return m_sending; }
  // After the window is gone: frees the box now or when the reply on its way arrives.
  void ReleaseWhenIdle();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"SuggesstDlg"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"UpdateLog\\Suggest.xml"; }
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void UpdateSubmitButton();
  bool OnSubmitReply(void* result);

  uint32_t m_postId = 0;
  DuiLib::CControlUI* m_content = nullptr;
  DuiLib::CControlUI* m_submit = nullptr;
  bool m_sending = false;
  bool m_orphaned = false;
};

// The box over the main window, owned by `owner`, run modally and destroyed when it ends.
void ShowSuggestionBox(HWND owner, HWND mainWindow);
