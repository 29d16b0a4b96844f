// The model of one e-book page as the whole-chapter insert lists it: the
// book's texts (title, identifier, MD5 text and download address in the
// base), the access level of the book, the page's image address and the size
// the page is fetched at.
#pragma once

#include <string>

#include "cloud/model/cloud_resource_model.h"

class CEbookModel : public CCloudResourceModel {
 public:
  int accessLevel = 0;
  std::wstring pageAddress;
  int imageSize = 1200;
};
