#include "remote/users/mobile_contrl_oper.h"

#include "core/log/log.h"
#include "core/thread/singleton.h"
#include "remote/users/mobile_user_registry.h"

CMobileContrlOper* CMobileContrlOper::GetInstance() { return orva::CSingleton<CMobileContrlOper>::GetInstance(); }

void CMobileContrlOper::SetControlClient(int type, uint32_t uid) {
  {
    std::lock_guard held(m_lock);
    m_clients[type] = uid;
  }
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMobileContrlOper::SetControlClient UID, Type:%d, uid:%u", type,
           uid);
}

uint32_t CMobileContrlOper::GetControlClient(int type) const {
  std::lock_guard held(m_lock);
  auto it = m_clients.find(type);
  return it == m_clients.end() ? 0 : it->second;
}

bool CMobileContrlOper::IsHeldByKnownPhone(int type) const {
  const uint32_t uid = GetControlClient(type);
  return uid != 0 && CMobileUserRegistry::GetInstance()->Find(uid).has_value();
}

bool CMobileContrlOper::IsHeldBy(int type, uint32_t uid) const {
  std::lock_guard held(m_lock);
  auto it = m_clients.find(type);
  return it != m_clients.end() && it->second == uid;
}

bool CMobileContrlOper::TakeControl(int type, uint32_t uid) {
  if (IsHeldByKnownPhone(type)) return IsHeldBy(type, uid);
  SetControlClient(type, uid);
  return true;
}

void CMobileContrlOper::ReleaseControl(int type) {
  {
    std::lock_guard held(m_lock);
    m_clients[type] = 0;
  }
  if (type == kControlSpotlight) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"CMobileContrlOper::SetControlClosed UID to 0, Type:%d", type);
  }
}
