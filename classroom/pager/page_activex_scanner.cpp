#include "classroom/pager/page_activex_scanner.h"

#include "core/stream/byte_stream.h"
#include "ppt/manager/ppt_controller_manager.h"

namespace {

constexpr int32_t kScanCommand = 34;
constexpr int kScanCommandSize = 256;

enum ESlideObject : int32_t {
  kBrowserControl = 1,
  kFlashControl = 2,
  kVRPicture = 4,
};

// An entry's type and text take at least this much; a count beyond what the
// stream holds must not keep the UI thread reading zeros.
constexpr int32_t kSmallestEntry = 4;

}  // namespace

void CPageActiveXScanner::Reset(int slideCount) {
  m_scanned.clear();
  m_webOrFlash.clear();
  m_vr.clear();
  for (int slide = 1; slide <= slideCount; ++slide) m_scanned[slide] = false;
  m_currentSlide = 1;
  m_slideCount = slideCount;
}

bool CPageActiveXScanner::IsScanned(int slide) const {
  auto found = m_scanned.find(slide);
  return found != m_scanned.end() && found->second;
}

const CPageActiveXScanner::SSlideRecord* CPageActiveXScanner::Find(const std::map<int32_t, SSlideRecord>& records,
                                                                   int slide) {
  auto found = records.find(slide);
  return found != records.end() ? &found->second : nullptr;
}

bool CPageActiveXScanner::HasWebOrFlash(int slide) const {
  const SSlideRecord* record = Find(m_webOrFlash, slide);
  return record != nullptr && record->present;
}

bool CPageActiveXScanner::HasVR(int slide) const {
  const SSlideRecord* record = Find(m_vr, slide);
  return record != nullptr && record->present;
}

std::wstring CPageActiveXScanner::GetVRText(int slide) const {
  const SSlideRecord* record = Find(m_vr, slide);
  return record != nullptr ? record->text : std::wstring();
}

bool CPageActiveXScanner::RequestScan(int slide) {
  if (slide < 1 || slide > m_slideCount) return false;
  CPPTControllerManager* manager = CPPTControllerManager::GetExistingInstance();
  if (manager == nullptr) return false;
  auto* command = new CByteStream(kScanCommandSize);
  command->WriteInt(kScanCommand);
  command->WriteInt(slide);
  manager->PostControlCommand(command, false);
  return true;
}

void CPageActiveXScanner::OnPageResult(CByteStream& result) {
  const int32_t slide = result.ReadInt();
  if (slide < 0 || slide > m_slideCount) return;
  m_scanned[slide] = true;
  m_webOrFlash.try_emplace(slide);
  m_vr.try_emplace(slide);
  const int32_t count = result.ReadInt();
  for (int32_t entry = 0; entry < count && result.capacity - result.position >= kSmallestEntry; ++entry) {
    const int32_t type = result.ReadInt();
    if (type == kBrowserControl || type == kFlashControl) {
      m_webOrFlash[slide] = {true, result.ReadWString()};
    } else if (type == kVRPicture) {
      m_vr[slide] = {true, result.ReadWString()};
    }
  }
}
