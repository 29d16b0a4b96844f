// One real libcurl request to the loopback cloud, the way the program's clients
// send theirs: a method, a URL, header lines, a body or multipart parts in order.
#pragma once

#include <json/json.h>

#include <string>
#include <vector>

namespace orva::test::cloudsim {

struct CurlReply {
  long status = 0;  // 0 when the transfer failed
  std::string body;
  std::string headers;  // the header blocks of every answer, redirects included

  // The body as a JSON object; null when it is not one.
  Json::Value Answer() const;
};

class CurlRequest {
 public:
  CurlRequest(std::string method, std::string url);

  CurlRequest& Header(std::string line);
  CurlRequest& Body(std::string body);
  CurlRequest& Part(std::string name, std::string content);
  CurlRequest& File(std::string name, std::string filename, std::string content);
  CurlRequest& FollowRedirects();
  // A POST or PUT without any body, not even an empty one: no length is sent.
  CurlRequest& WithoutBody();
  CurlReply Send() const;

 private:
  struct SPart {
    std::string name;
    std::string content;
    std::string filename;
    bool file = false;
  };

  std::string m_method;
  std::string m_url;
  std::vector<std::string> m_headers;
  std::string m_body;
  std::vector<SPart> m_parts;
  bool m_follow = false;
  bool m_bodyless = false;
};

}  // namespace orva::test::cloudsim
