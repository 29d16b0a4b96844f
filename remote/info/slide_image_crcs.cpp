#include "remote/info/slide_image_crcs.h"

#include <algorithm>

#include "remote/processor/phone_log.h"

namespace {

constexpr int kAlwaysExported = 5;

}  // namespace

void CSlideImageCrcs::RollOver() {
  m_previous.clear();
  for (const auto& [slide, crc] : m_current) {
    m_previous.emplace(crc, slide);
  }
}

std::optional<std::vector<SSlideReuse>> CSlideImageCrcs::UpdateFor(const std::set<int>& requested,
                                                                   int slideCount) const {
  std::vector<SSlideReuse> update;
  for (int slide : requested) {
    auto current = m_current.find(slide);
    if (current == m_current.end()) {
      PhoneLog(L"CPPTInfoSender::UpdateSlideThumbToAllUser, have not gen new slide images' crccode! impossible to get "
               L"here!!");
      return std::nullopt;
    }
    auto previous = m_previous.find(current->second);
    if (previous == m_previous.end() || previous->second > slideCount) {
      PhoneLog(L"Increment update, send new image, newid:%d", slide);
      update.push_back({slide, 0});
    } else {
      PhoneLog(L"Increment update, send update image, newid:%d, oldid:%d",
               slide, previous->second);
      update.push_back({slide, previous->second});
    }
  }
  return update;
}

std::set<int> ExportSet(const std::set<int>& held, int slideCount) {
  std::set<int> slides = held;
  for (int slide = 1; slide <= std::min(slideCount, kAlwaysExported); ++slide) {
    slides.insert(slide);
  }
  return slides;
}

std::vector<std::pair<int, int>> ConsecutiveRuns(const std::set<int>& slides) {
  std::vector<std::pair<int, int>> runs;
  for (int slide : slides) {
    if (!runs.empty() && runs.back().second + 1 == slide) {
      runs.back().second = slide;
    } else {
      runs.push_back({slide, slide});
    }
  }
  return runs;
}
