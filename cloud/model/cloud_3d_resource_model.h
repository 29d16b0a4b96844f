// A 3D resource of the platform as the 3D preview reads it: the list item's
// texts, its cover, how the card inserts it and the file's size.
#pragma once

#include <cstdint>
#include <string>

#include "cloud/model/cloud_resource_model.h"

class CCloud3DResourceModel : public CCloudResourceModel {
 public:
  std::wstring coverUrl;
  std::wstring unused;
  std::wstring itemJson;
  int32_t insertMode = 0;
  int32_t size = 0;  // bytes
};
