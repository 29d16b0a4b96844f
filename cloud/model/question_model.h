// The model of a question or interactive question card: the name of its
// question category and where the list says its file is.
#pragma once

#include <string>

#include "cloud/model/cloud_resource_model.h"

class CQuestionModel : public CCloudResourceModel {
 public:
  std::wstring questionType;
  std::wstring packageLocation;
};
