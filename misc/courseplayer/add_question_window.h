// The small button at the course player's lower right while it previews a
// question: "AddQuestion" inserts the previewed package into the slide and
// puts the player away. One per process, kept until exit. It is the cards'
// `IAddQuestionWindow`. UI thread only.
#pragma once

#include <string>

#include "app/services/add_question_window.h"
#include "platform/dui/window_impl_base.h"

class CAddQuestionWindow : public DuiLib::WindowImplBase, public IAddQuestionWindow {
 public:
  static constexpr SIZE kSize{86, 38};

  static CAddQuestionWindow* GetInstance();

  void SetInfo(const std::wstring& path, const std::wstring& title, const std::wstring& identifier);
  bool SetAddQuestionWindowInfo(const std::wstring& path, const std::wstring& title,
                                const std::wstring& identifier) override;
  const std::wstring& QuestionPath() const { return m_path; }

  // Made on first use, owned by the player; moved to its lower right and
  // shown, or hidden while the main window is minimised.
  void PlaceBeside(HWND player, const RECT& playerRect, bool maximised, bool mainMinimised);
  void HideIfMade();
  // The "AddQuestion" button.
  void AddQuestion();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"AddQuestionWindow"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Lessoria\\AddQuestionWindow.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  std::wstring m_path;
  std::wstring m_title;
  std::wstring m_identifier;
};
