// An entry of the teacher's own cloud drive as its card's model: its title,
// identifier and MD5 text in the base, and its path in the drive, which names
// it in the drive's requests.
#pragma once

#include <string>

#include "cloud/model/cloud_resource_model.h"

class CCSDirectoryModel : public CCloudResourceModel {
 public:
  static constexpr int kKind = 114;
  CCSDirectoryModel() { kind = kKind; }
  std::wstring path;
};
