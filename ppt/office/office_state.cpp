#include "ppt/office/office_state.h"

#include "ppt/manager/ppt_controller_manager.h"

SOfficeState& OfficeState() {
  static SOfficeState state;
  return state;
}

int SOfficeState::DocumentIndexOfShown(int showIndex) const {
  int shown = -1;
  for (size_t index = 0; index < slidesInShow.size(); ++index) {
    if (slidesInShow[index] && ++shown == showIndex) return static_cast<int>(index);
  }
  return showIndex;
}

std::wstring SOfficeState::CurrentKey() const {
  std::lock_guard<std::mutex> held(m_lock);
  return m_currentKey;
}

void SOfficeState::SetCurrentKey(const std::wstring& key) {
  std::lock_guard<std::mutex> held(m_lock);
  m_currentKey = key;
}

UNO::IUNOUIDocument* SOfficeState::Playing() const {
  std::lock_guard<std::mutex> held(m_lock);
  return m_playing;
}

void SOfficeState::SetPlaying(UNO::IUNOUIDocument* document) {
  // The key is read now, while the wrapper is surely alive, so that a later
  // close report can be matched without touching it.
  std::wstring key = document != nullptr && document->GetKey() != nullptr ? document->GetKey() : L"";
  std::lock_guard<std::mutex> held(m_lock);
  m_playing = document;
  m_playingKey = std::move(key);
}

void SOfficeState::SetClosingByProgram(bool closing) {
  std::lock_guard<std::mutex> held(m_lock);
  m_closingByProgram = closing;
}

bool SOfficeState::TakeClosingByProgram() {
  std::lock_guard<std::mutex> held(m_lock);
  const bool closing = m_closingByProgram;
  m_closingByProgram = false;
  return closing;
}

void SOfficeState::ForgetClosed(const std::wstring& key) {
  std::lock_guard<std::mutex> held(m_lock);
  std::erase(m_sideKeys, key);
  if (m_playing != nullptr && m_playingKey == key) {
    m_playing = nullptr;
    m_playingKey.clear();
  }
}

std::vector<std::wstring> SOfficeState::SideKeys() const {
  std::lock_guard<std::mutex> held(m_lock);
  return m_sideKeys;
}

void SOfficeState::AddSideKey(const std::wstring& key) {
  std::lock_guard<std::mutex> held(m_lock);
  m_sideKeys.push_back(key);
}

CPPTControllerManager* OfficeManager() {
  CPPTControllerManager* manager = OfficeState().manager;
  // The office's events may come while the program ends: they reach the
  // manager that made the controller, and never make one of their own.
  return manager != nullptr ? manager : CPPTControllerManager::GetExistingInstance();
}
