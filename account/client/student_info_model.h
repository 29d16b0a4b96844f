// One student of the current class, as the classroom tools show it.
#pragma once

#include <cstdint>
#include <string>

#include "core/helpers/model.h"

class CStudentInfoModel : public IModel {
 public:
  std::wstring userName;
  std::wstring nickName;
  std::wstring userId;  // decimal, whatever its size
  std::wstring nodeId;  // the student's class node, decimal
  int32_t sex = 0;      // non-zero: the female picture
};
