// The package's dialogs as the course-pack windows show them: the frame's
// package reaches them through PackDialogsSlot, installed at start-up.
#pragma once

#include "cloud/package/pack_dialogs.h"

class CCoursePackDialogs : public IPackDialogs {
 public:
  void ShowPacking(CPPTPackage* package) override;
  void SetPackingProgress(int maximum, int value) override;
  void SetPackingResult(const std::wstring& text, bool failed) override;
  void ClosePacking() override;
  // The list of files that failed when there is one, else the one message.
  void ShowPackFailure(const std::vector<std::wstring>& files, const std::wstring& text) override;
  void ShowUploading(CPPTPackage* package) override;
  void SetUploadProgress(int maximum, int value) override;
  void ShowUploadSucceeded() override;
  void ShowUploadFailed(const std::wstring& text) override;
  void ShowUnpacking() override;
  void SetUnpackingProgress(int maximum, int value) override;
  void ShowUnpackFailed(const std::wstring& text) override;
  void CloseUnpacking() override;
};
