#include "app/frame/frame_package.h"

#include "remote/jobs/ppt_pack.h"

CFramePackage::CFramePackage(CFramePackageHost::MainWindowSource mainWindow)
    : m_queue(*CPPTPack::GetInstance()), m_host(mainWindow), m_package(m_queue, m_dialogs, m_host) {}

void CFramePackage::Unpack(const std::wstring& packPath, const std::wstring&) { m_package.Unpack(packPath); }

void CFramePackage::PackAndUpload(const std::wstring& presentationPath) {
  if (m_package.IsBusy()) return;
  // A pack of an earlier save may no longer match the presentation: each request packs afresh.
  m_record = PackRecord{};
  m_package.PackAndUpload(presentationPath, &m_record);
}
