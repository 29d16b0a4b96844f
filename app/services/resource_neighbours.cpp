#include "app/services/resource_neighbours.h"

#include "core/log/log.h"

namespace resource_neighbours {

bool SNoPlayerModules::CheckPanovueModule() {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"No frame answers for the video player module.");
  return false;
}

bool SNoPlayerModules::CheckPanolessoModule() {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"No frame answers for the VR course player module.");
  return false;
}

}  // namespace resource_neighbours
