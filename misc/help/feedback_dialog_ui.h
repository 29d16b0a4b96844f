// The feedback dialog the help menu lays over the frame ("FeedbackWindow"):
// the teacher ticks problem kinds, describes the problem, attaches up to five
// pictures and leaves a contact (or the account's name when signed in with a
// password). Submitting uploads the pictures one after another, then posts
// the form with their addresses; a loading view runs meanwhile and a result
// view ends it, from which the teacher goes back to the unchanged form. The
// replies come back on the UI thread; the destructor cancels every transfer
// and leaves the event bus, so nothing reaches a closed dialog. Submits while
// one runs are ignored. UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "misc/help/feedback_form.h"
#include "platform/dui/window_impl_base.h"

struct SEventRecord;

class CFeedbackDialogUI : public DuiLib::WindowImplBase {
 public:
  static constexpr const wchar_t* kPicturePath = L"/Orvaneppt/feedback/post_pic.php?file=";
  static constexpr const wchar_t* kPostPath = L"/Orvaneppt/feedback/post_data.php";
  static constexpr int kDescriptionLimit = 800;

  CFeedbackDialogUI();
  ~CFeedbackDialogUI() override;

  // The teacher's choice from the file dialog, as PickPictures hands it on.
  void AddPictures(const std::vector<std::wstring>& paths);
  void BeginSubmit();
  bool IsSubmitting() const { return m_submitting; }

 protected:
  const wchar_t* GetWindowClassName() const override { return L"FeedbackDialog"; }
  DuiLib::CDuiString GetSkinFolder() override { return L"Skins"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Feedback\\Feedback.xml"; }
  void InitWindow() override;
  LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* name) override;
  void OnFinalMessage(HWND window) override;

 private:
  DuiLib::CControlUI* Find(const std::wstring& name) const;
  void Show(const std::wstring& name, bool visible) const;
  bool Selected(const wchar_t* checkBox) const;
  void ChooseContact();
  void SizeLabels();
  void PickPictures();
  void RefreshPictures();
  void RemovePicture(size_t slot);
  void UpdateDetailEdits();
  void OnDescriptionChanged();
  void UploadPicture(size_t slot);
  void SubmitFeedback();
  SFeedbackForm Form() const;
  void StopLoading();
  void ShowResult(bool success);
  void BackToForm();
  void CloseDialog();
  void CancelTransfers();

  bool OnPictureUploaded(void* result);
  bool OnSubmitReply(void* result);
  bool OnLoginStateChanged(SEventRecord* event);
  bool OnLogout(SEventRecord* event);

  CFeedbackPictureSlots m_pictures;
  std::vector<std::wstring> m_addresses;
  std::array<uint32_t, CFeedbackPictureSlots::kSlots> m_uploadIds{};
  size_t m_uploadingSlot = 0;
  uint32_t m_postId = 0;
  uint32_t m_owedReplies = 0;  // replies of posts cancelled while they were handed over
  bool m_windowGone = false;
  int m_loginMode = -1;
  bool m_submitting = false;
};

// Makes the dialog over the frame as the help menu does; null when it could not be made.
CFeedbackDialogUI* OpenFeedbackDialog(HWND frame);
