// What the in-house HTTP library and the content-service SDK raise to the
// caller of a constructor or an operation; transfer outcomes never raise but
// reach the request's callback.
#pragma once

#include <stdexcept>
#include <string>

namespace httplib {

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// An answer that should have been JSON was not.
class ParseException : public Exception {
 public:
  explicit ParseException(const std::string& message) : Exception(message) {}
};

}  // namespace httplib
