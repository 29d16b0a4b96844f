#include "tests/support/cloudsim/selftest/curl_request.h"

#include <curl/curl.h>

#include <memory>

#include "tests/support/cloudsim/service_answer.h"
#include "tests/support/cloudsim/test_authority.h"

namespace orva::test::cloudsim {
namespace {

size_t Append(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

}  // namespace

Json::Value CurlReply::Answer() const {
  Json::Value answer;
  ReadJsonObject(body, answer);
  return answer;
}

CurlRequest::CurlRequest(std::string method, std::string url) : m_method(std::move(method)), m_url(std::move(url)) {}

CurlRequest& CurlRequest::Header(std::string line) {
  m_headers.push_back(std::move(line));
  return *this;
}

CurlRequest& CurlRequest::Body(std::string body) {
  m_body = std::move(body);
  return *this;
}

CurlRequest& CurlRequest::Part(std::string name, std::string content) {
  m_parts.push_back({std::move(name), std::move(content), {}, false});
  return *this;
}

CurlRequest& CurlRequest::File(std::string name, std::string filename, std::string content) {
  m_parts.push_back({std::move(name), std::move(content), std::move(filename), true});
  return *this;
}

CurlRequest& CurlRequest::FollowRedirects() {
  m_follow = true;
  return *this;
}

CurlRequest& CurlRequest::WithoutBody() {
  m_bodyless = true;
  return *this;
}

CurlReply CurlRequest::Send() const {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
  std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(nullptr, &curl_mime_free);
  CurlReply reply;
  curl_easy_setopt(curl.get(), CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_CAINFO, TestAuthority::Instance().CaFile().c_str());
  curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, m_method.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, m_follow ? 1L : 0L);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply.body);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &Append);
  curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &reply.headers);
  for (const std::string& line : m_headers) {
    headers.reset(curl_slist_append(headers.release(), line.c_str()));
  }
  curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
  if (!m_parts.empty()) {
    mime.reset(curl_mime_init(curl.get()));
    for (const SPart& part : m_parts) {
      curl_mimepart* field = curl_mime_addpart(mime.get());
      curl_mime_name(field, part.name.c_str());
      curl_mime_data(field, part.content.data(), part.content.size());
      if (part.file) {
        curl_mime_filename(field, part.filename.c_str());
      }
    }
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());
  } else if (!m_bodyless && (!m_body.empty() || m_method == "POST" || m_method == "PUT")) {
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, m_body.data());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(m_body.size()));
  }
  if (curl_easy_perform(curl.get()) == CURLE_OK) {
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &reply.status);
  }
  return reply;
}

}  // namespace orva::test::cloudsim
