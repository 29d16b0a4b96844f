// The frame's one packaging driver: a pack given on the command line, by a
// second copy or from the open dialog is unpacked by the program's pack queue
// into the cloud cache and its presentation opened. Until the packing and
// upload windows exist, their dialogs show nothing; an unpack that fails tells
// the teacher why in a toast. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "app/frame/frame_package_host.h"
#include "app/services/show_services.h"
#include "cloud/package/pack_dialogs.h"
#include "cloud/package/ppt_package.h"
#include "remote/jobs/ppt_pack_job_queue.h"

class CFrameUnpackDialogs : public IPackDialogs {
 public:
  void ShowPacking(CPPTPackage*) override {}
  void SetPackingProgress(int, int) override {}
  void SetPackingResult(const std::wstring&) override {}
  void ClosePacking() override {}
  void ShowPackFailure(const std::vector<std::wstring>&, const std::wstring&) override {}
  void ShowUploading(CPPTPackage*) override {}
  void SetUploadProgress(int, int) override {}
  void ShowUploadSucceeded() override {}
  void ShowUploadFailed(const std::wstring&) override {}
  void ShowUnpacking() override {}
  void SetUnpackingProgress(int, int) override {}
  void ShowUnpackFailed(const std::wstring& text) override;
  void CloseUnpacking() override {}
};

class CFramePackage : public IPPTPackage {
 public:
  explicit CFramePackage(CFramePackageHost::MainWindowSource mainWindow);

  void SetPackPath(const std::wstring& path) override { m_package.SetPackPath(path); }
  // The queue's unpack job extracts into the folder named by the pack's digest, the one the frame asks for.
  void Unpack(const std::wstring& packPath, const std::wstring& folder) override;
  void UnpackAndNotify(const std::wstring& packPath, std::function<void(const std::wstring&)> done) override {
    m_package.UnpackAndNotify(packPath, std::move(done));
  }

 private:
  CPPTPackJobQueue m_queue;
  CFrameUnpackDialogs m_dialogs;
  CFramePackageHost m_host;
  CPPTPackage m_package;
};
