// One picture of a new-word card. The card's file is kept in its own field;
// the new-word handler stores the downloaded file's local path.
#pragma once

#include <cstdint>
#include <string>

#include "cloud/model/cloud_resource_model.h"

class CNewWordModel : public CCloudResourceModel {
 public:
  std::wstring pictureUrl;
  std::wstring wordFileUrl;
  std::wstring gradeCode;
  std::wstring typeText;
  std::wstring phonetic;  // the picture's name, read out as the word's pronunciation
  std::wstring localPath;
  int32_t pictureCount = 0;
  int32_t pictureIndex = 0;
};
