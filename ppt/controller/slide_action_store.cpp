/*
 * Holds per-slide and per-picture records in maps behind one mutex. A caller stores a list under a
 * slide number or a key, and later lookups hand back copies, so no reference into a map leaves the
 * lock. The lock covers one call at a time; two calls in a row are not one step.
 */
#include "ppt/controller/slide_action_store.h"

CSlideActionStore* GetSlideActionStore() {
  // A local static is initialised once even when several threads make the first call together.
  static CSlideActionStore* store = new CSlideActionStore();  // lives to process exit
  return store;
}

void CSlideActionStore::Reset() {
  std::lock_guard<std::mutex> held(m_lock);
  // Only the phone's slide and pictures are reset. Video positions, slide actions and the
  // first-slide index stay until their own calls change them.
  m_nPhoneSlideIndex = -1;
  m_nPhoneSlideId = -1;
  m_mapPhonePictures.clear();
}

bool CSlideActionStore::IsSlideActionStored(int slide) {
  std::lock_guard<std::mutex> held(m_lock);
  return m_mapSlideActions.count(slide) != 0;
}

std::vector<SlideActionRect> CSlideActionStore::GetSlideActions(int slide) {
  std::lock_guard<std::mutex> held(m_lock);
  auto found = m_mapSlideActions.find(slide);
  return found == m_mapSlideActions.end() ? std::vector<SlideActionRect>() : found->second;
}

void CSlideActionStore::StoreSlideActions(int slide, std::vector<SlideActionRect> actions) {
  std::lock_guard<std::mutex> held(m_lock);
  m_mapSlideActions[slide] = std::move(actions);
}

void CSlideActionStore::ClearSlideActions() {
  std::lock_guard<std::mutex> held(m_lock);
  m_mapSlideActions.clear();
}

void CSlideActionStore::AddPictureRect(int shapeId, const std::wstring& key, float left, float top, float width,
                                       float height) {
  std::lock_guard<std::mutex> held(m_lock);
  // The subscript creates the entry or finds the old one, so a repeated key replaces its whole
  // record, initial values included. With left 10 and width 40, the centre is 30.
  PhonePictureRect& rect = m_mapPhonePictures[key];
  rect = PhonePictureRect{left + width / 2, top + height / 2, left, top, width, height, 0,
                          left, top, width, height, key, shapeId};
}

bool CSlideActionStore::FindPictureRect(const std::wstring& key, PhonePictureRect* rect) {
  std::lock_guard<std::mutex> held(m_lock);
  auto found = m_mapPhonePictures.find(key);
  // A miss leaves the caller's rect untouched.
  if (found == m_mapPhonePictures.end()) return false;
  *rect = found->second;
  return true;
}

bool CSlideActionStore::HasStoredVideoPositions(int slide) {
  std::lock_guard<std::mutex> held(m_lock);
  return m_mapVideoPositions.count(slide) != 0;
}

std::vector<float> CSlideActionStore::GetStoredVideoPositions(std::vector<float>& out, int slide) {
  std::lock_guard<std::mutex> held(m_lock);
  auto found = m_mapVideoPositions.find(slide);
  // A miss empties out, just as a stored empty list does; HasStoredVideoPositions tells the two
  // apart.
  out = found == m_mapVideoPositions.end() ? std::vector<float>() : found->second;
  return out;
}

void CSlideActionStore::StoreVideoPositions(int slide, const std::vector<float>& positions) {
  std::lock_guard<std::mutex> held(m_lock);
  m_mapVideoPositions[slide] = positions;
}

void CSlideActionStore::ClearStoredVideoPositions() {
  std::lock_guard<std::mutex> held(m_lock);
  m_mapVideoPositions.clear();
}

int CSlideActionStore::PhoneSlideIndex() {
  std::lock_guard<std::mutex> held(m_lock);
  return m_nPhoneSlideIndex;
}

void CSlideActionStore::SetPhoneSlideIndex(int index) {
  std::lock_guard<std::mutex> held(m_lock);
  m_nPhoneSlideIndex = index;
}

int CSlideActionStore::PhoneSlideId() {
  std::lock_guard<std::mutex> held(m_lock);
  return m_nPhoneSlideId;
}

void CSlideActionStore::SetPhoneSlideId(int id) {
  std::lock_guard<std::mutex> held(m_lock);
  m_nPhoneSlideId = id;
}

int CSlideActionStore::FirstSlideIndex() {
  std::lock_guard<std::mutex> held(m_lock);
  return m_nFirstSlideIndex;
}

void CSlideActionStore::SetFirstSlideIndex(int index) {
  std::lock_guard<std::mutex> held(m_lock);
  m_nFirstSlideIndex = index;
}
