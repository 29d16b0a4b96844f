#include "app/frame/frame_package.h"

#include "ppt/controller/ppt_neighbours.h"
#include "remote/jobs/ppt_pack.h"

namespace {
constexpr int kUnpackFailedNoticeMs = 5000;
}  // namespace

void CFrameUnpackDialogs::ShowUnpackFailed(const std::wstring& text) {
  GetPPTNeighbours()->ShowToast(text, false, kUnpackFailedNoticeMs);
}

CFramePackage::CFramePackage(CFramePackageHost::MainWindowSource mainWindow)
    : m_queue(*CPPTPack::GetInstance()), m_host(mainWindow), m_package(m_queue, m_dialogs, m_host) {}

void CFramePackage::Unpack(const std::wstring& packPath, const std::wstring&) { m_package.Unpack(packPath); }
