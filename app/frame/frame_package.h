// The frame's one packaging driver: a pack given on the command line, by a
// second copy or from the open dialog is unpacked by the program's pack queue
// into the cloud cache and its presentation opened.
// The open presentation is packed and uploaded to the current chapter on the
// teacher's request; the course-pack windows show both ways. UI thread only.
#pragma once

#include <functional>
#include <string>

#include "app/frame/frame_package_host.h"
#include "app/services/show_services.h"
#include "cloud/package/pack_dialogs.h"
#include "cloud/package/ppt_package.h"
#include "remote/jobs/ppt_pack_job_queue.h"
#include "resource/upload/coursepack/course_pack_dialogs.h"

class CFramePackage : public IPPTPackage {
 public:
  explicit CFramePackage(CFramePackageHost::MainWindowSource mainWindow);

  void SetPackPath(const std::wstring& path) override { m_package.SetPackPath(path); }
  // The queue's unpack job extracts into the folder named by the pack's digest, the one the frame asks for.
  void Unpack(const std::wstring& packPath, const std::wstring& folder) override;
  void UnpackAndNotify(const std::wstring& packPath, std::function<void(const std::wstring&)> done) override {
    m_package.UnpackAndNotify(packPath, std::move(done));
  }
  // Packs the presentation afresh and uploads it; the packing dialog shows why when it cannot.
  void PackAndUpload(const std::wstring& presentationPath);
  // Message 10027: the last pack again (the failure window's retry).
  void PackAgain() { m_package.OnStartPackMessage(); }
  void QueryPackageTitle(const std::wstring& title) { m_package.QueryPackageTitle(title); }
  const std::wstring& OutputPath() const { return m_package.OutputPath(); }
  bool IsBusy() const { return m_package.IsBusy(); }

 private:
  CPPTPackJobQueue m_queue;
  CCoursePackDialogs m_dialogs;
  PackRecord m_record;
  CFramePackageHost m_host;
  CPPTPackage m_package;
};
