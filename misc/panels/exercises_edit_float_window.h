// The small button beside the slide area while the selected slide holds an
// exercise: a question of a local question package, or a subject tool. It
// keeps which package the slide holds (read from the package's
// metadata.json) and opens it for editing: a question in the local question
// editor of the course player, a subject tool in the subject-tool preview.
// The frame makes, places, shows and hides it. One per process, kept until
// exit. UI thread only.
#pragma once

#include <string>

#include "app/services/float_windows.h"
#include "cloud/question/question_type_labels.h"
#include "platform/dui/window_impl_base.h"

class CExercisesEditFloatWindow : public DuiLib::WindowImplBase,
                                  public IExercisesEditFloatWindow,
                                  public IExercisesQuestionFolder {
 public:
  static constexpr int kShowRunningText = 123027;
  static constexpr DWORD kToastMs = 2000;

  static CExercisesEditFloatWindow* GetInstance();

  HWND GetHWND() override { return DuiLib::WindowImplBase::GetHWND(); }
  HWND Create(HWND owner, const wchar_t* name, DWORD style, DWORD exStyle) override;
  // A file inside the package; without a tool name the package is a question.
  void LoadMetadata(const std::wstring& path, const std::wstring& toolName) override;
  std::wstring CurrentQuestionFolder() const override { return m_folder; }

  const std::wstring& QuestionIdentifier() const { return m_identifier; }
  const std::wstring& QuestionType() const { return m_type; }
  bool IsSubjectTool() const { return m_subjectTool; }
  // The "ExerEdit" button.
  void Edit();

 protected:
  const wchar_t* GetWindowClassName() const override { return L"ExercisesEdit"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"ExercisesEdit\\ExercisesEditFloatWindow.xml"; }
  void Notify(DuiLib::TNotifyUI& msg) override;

 private:
  void EditSubjectTool();

  std::wstring m_folder;
  std::wstring m_identifier;
  std::wstring m_type;
  bool m_subjectTool = false;
  std::wstring m_toolName;
};
