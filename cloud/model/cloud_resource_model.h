// The model of one cloud resource as the cards, handlers and windows share it
// through ModelHandle. The title is the base's text; the handlers of the
// resource kinds derive their own models from this one.
#pragma once

#include <string>

#include "core/helpers/model.h"

class CCloudResourceModel : public IModel {
 public:
  std::wstring identifier;
  std::wstring description;
  std::wstring updateText;  // last update time, or the version mark
  std::wstring fileUrl;
};
