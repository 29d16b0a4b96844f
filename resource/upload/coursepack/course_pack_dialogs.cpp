#include "resource/upload/coursepack/course_pack_dialogs.h"

#include "cloud/package/ppt_package.h"
#include "cloud/tree/ui_language.h"
#include "resource/upload/coursepack/course_pack_windows.h"

void CCoursePackDialogs::ShowPacking(CPPTPackage* package) { CoursePackingDlg::GetInstance()->ShowPacking(package); }

void CCoursePackDialogs::SetPackingProgress(int maximum, int value) {
  CoursePackingDlg::GetInstance()->SetProgress(maximum, value);
}

void CCoursePackDialogs::SetPackingResult(const std::wstring& text, bool failed) {
  CoursePackingDlg::GetInstance()->SetResult(text, failed);
}

void CCoursePackDialogs::ClosePacking() { CoursePackingDlg::GetInstance()->CloseWindow(); }

void CCoursePackDialogs::ShowPackFailure(const std::vector<std::wstring>& files, const std::wstring& text) {
  CoursePackWrongTipsDlg* failure = CoursePackWrongTipsDlg::Recreate();
  if (failure == nullptr) return;
  if (files.empty()) {
    failure->SetMessage(InterfaceText(CPPTPackage::kCopyFailedText), text);
  } else {
    failure->SetContent(text, files);
  }
}

void CCoursePackDialogs::ShowUploading(CPPTPackage* package) { CoursePackUploadDlg::GetInstance()->ShowUploading(package); }

void CCoursePackDialogs::SetUploadProgress(int maximum, int value) {
  CoursePackUploadDlg::GetInstance()->SetProgress(maximum, value);
}

void CCoursePackDialogs::ShowUploadSucceeded() { CoursePackUploadDlg::GetInstance()->ShowSucceeded(); }

void CCoursePackDialogs::ShowUploadFailed(const std::wstring& text) { CoursePackUploadDlg::GetInstance()->ShowFailed(text); }

void CCoursePackDialogs::ShowUnpacking() { CourseUnpackingDlg::GetInstance()->ShowUnpacking(); }

void CCoursePackDialogs::SetUnpackingProgress(int maximum, int value) {
  CourseUnpackingDlg::GetInstance()->SetProgress(maximum, value);
}

void CCoursePackDialogs::ShowUnpackFailed(const std::wstring& text) { CourseUnpackingDlg::GetInstance()->ShowFailed(text); }

void CCoursePackDialogs::CloseUnpacking() { CourseUnpackingDlg::GetInstance()->CloseWindow(); }
