// What the packaging driver needs of the pack windows and of the frame: the
// packing, upload, unpacking and pack-failure dialogs (their close and
// continue events come back to the driver), opening a presentation through the
// controller, the loading shade, showing a pack in its folder through the
// one shell-open helper, and the close-after-pack flag with its message.
#pragma once

#include <string>
#include <vector>

class CPPTPackage;

class IPackDialogs {
 public:
  virtual ~IPackDialogs() = default;
  // Shows the packing dialog afresh; its close or cancel and its continue events go to the package.
  virtual void ShowPacking(CPPTPackage* package) = 0;
  virtual void SetPackingProgress(int maximum, int value) = 0;
  // The packing dialog's result: a refusal (`failed`) shows as one; otherwise the teacher may sign in and upload.
  virtual void SetPackingResult(const std::wstring& text, bool failed) = 0;
  virtual void ClosePacking() = 0;
  virtual void ShowPackFailure(const std::vector<std::wstring>& files, const std::wstring& text) = 0;
  // Shows the upload dialog; its close or cancel event goes to the package's OnUploadDialogClosed.
  virtual void ShowUploading(CPPTPackage* package) = 0;
  virtual void SetUploadProgress(int maximum, int value) = 0;
  virtual void ShowUploadSucceeded() = 0;
  virtual void ShowUploadFailed(const std::wstring& text) = 0;
  virtual void ShowUnpacking() = 0;
  virtual void SetUnpackingProgress(int maximum, int value) = 0;
  virtual void ShowUnpackFailed(const std::wstring& text) = 0;
  virtual void CloseUnpacking() = 0;
};

class IPackageHost {
 public:
  virtual ~IPackageHost() = default;
  // Closes the current presentation and opens this one.
  virtual void OpenPresentation(const std::wstring& path) = 0;
  virtual void CloseShade() = 0;
  virtual void ShowPackInFolder(const std::wstring& packPath) = 0;
  virtual bool CloseAfterPack() const = 0;
  virtual void PostPackDoneClose() = 0;
  // The presentation file the application regards as open; empty when none.
  virtual std::wstring OpenFilePath() const = 0;
};
