// One request as the loopback cloud saw it, kept for the test to assert on.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orva::test::cloudsim {

struct MultipartField {
  std::string name;
  std::string filename;
  std::string contentType;
  std::string content;
};

struct RecordedRequest {
  std::string method;
  std::string path;    // without the query
  std::string target;  // path and query exactly as sent
  std::multimap<std::string, std::string> query;
  std::multimap<std::string, std::string> headers;  // names as sent; look up with Header()
  std::string body;
  // The client's end of the connection it came on: requests on one kept connection share it.
  int clientPort = 0;
  std::vector<MultipartField> multipart;  // in the order the client sent them
  bool secure = false;                    // came by https

  // The first value of a header, matched without regard to case; empty when absent.
  std::string Header(const std::string& name) const;
  // The first value of a query parameter; empty when absent.
  std::string Query(const std::string& name) const;
  const MultipartField* Field(const std::string& name) const;
};

}  // namespace orva::test::cloudsim
