#include "tests/support/cloudsim/recorded_request.h"

#include <algorithm>
#include <cctype>

namespace orva::test::cloudsim {

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (SameIgnoringCase(key, name)) {
      return value;
    }
  }
  return {};
}

std::string RecordedRequest::Query(const std::string& name) const {
  auto found = query.find(name);
  return found == query.end() ? std::string() : found->second;
}

const MultipartField* RecordedRequest::Field(const std::string& name) const {
  auto found = std::find_if(multipart.begin(), multipart.end(),
                            [&](const MultipartField& field) { return field.name == name; });
  return found == multipart.end() ? nullptr : &*found;
}

}  // namespace orva::test::cloudsim
