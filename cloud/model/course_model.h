// The models of a courseware's page cards and of the course previews' page
// strips: which page picture a card shows, how big the courseware's file is,
// and which handlers listed and built it. The handlers are only named, never
// owned or reached through the model.
#pragma once

#include <string>

#include "cloud/model/cloud_resource_model.h"

class CCourseModel : public CCloudResourceModel {
 public:
  std::wstring reserved;
  std::wstring pagePreviewUrl;
  int fileSize = 0;
  const void* parentHandler = nullptr;
  const void* builder = nullptr;
};

// A page card's model also knows where the whole courseware comes from, and who may have it.
class CCourseSubModel : public CCourseModel {
 public:
  std::wstring downloadUrl;
  int accessLevel = 0;
};
