#include "remote/processor/tools/phone_tools.h"

#include "core/thread/main_thread_queue.h"
#include "ppt/manager/ppt_controller_manager.h"
#include "remote/processor/phone_log.h"
#include "remote/processor/tools/phone_tool_windows.h"
#include "remote/users/mobile_contrl_oper.h"
#include "remote/users/mobile_oper_state.h"

void RunOnUiThread(std::function<void()> call) {
  util::detail::MainThreadFuncQueue::Instance().PostTask(std::move(call));
}

void IPhoneImageControl::InsertPictures(const std::vector<SPhonePicture>& pictures, int slide) {
  if (CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance()) {
    manager->InsertPicturesFromMobileByThread(pictures, slide);
  }
}

uint32_t SwapRedBlue(uint32_t colour) {
  return (colour & 0xFF) << 16 | (colour >> 16 & 0xFF) | (colour & 0xFF00);
}

void CPhoneTools::AddHandlers(std::map<uint32_t, Handler>& table) {
  table[2] = [this](SPhonePacket& packet) { LaserControl(packet); };
  table[3] = [this](SPhonePacket& packet) { PenControl(packet); };
  table[6] = [this](SPhonePacket& packet) { BrushControl(packet); };
  table[9] = [this](SPhonePacket& packet) { MagnifierControl(packet); };
  table[10] = [this](SPhonePacket& packet) { SpotlightControl(packet); };
  table[15] = [this](SPhonePacket& packet) { LaserControlV2(packet); };
}

bool CPhoneTools::AcquireToolControl(int type, uint32_t uid) {
  CMobileContrlOper* slots = CMobileContrlOper::GetInstance();
  if (slots->IsHeldByKnownPhone(type)) return slots->IsHeldBy(type, uid);
  slots->SetControlClient(type, uid);
  return true;
}

void CPhoneTools::ResetToolStates() {
  std::unique_lock laser(m_laserLock);
  if (m_laser.NotifyLaserExit()) {
    m_laserColourPending = false;
    m_pendingLaserWidth = -1;
  }
  // The next points start the program again, hidden or not when it ended.
  m_laserStarted = false;
  laser.unlock();
  CMobileContrlOper::GetInstance()->ReleaseControl(kControlSpotlight);
  CMobileOperState::GetInstance()->Clear();
}
