// One experiment object; the experiment-object handler stores the downloaded
// file's local path.
#pragma once

#include <cstdint>
#include <string>

#include "cloud/model/cloud_resource_model.h"

class CExperimentObjectModel : public CCloudResourceModel {
 public:
  static constexpr int32_t kKind = 23;
  std::wstring pictureUrl;
  std::wstring localPath;
};
