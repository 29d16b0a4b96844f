/*
 * Appends each part to one body stream as a delimiter line, part headers, a blank line and the
 * content, while a second stream collects the readable list. The adding calls return the builder,
 * so they chain. A boundary of the caller's own has to be set before the first part, and Finish
 * comes once, after the last.
 */
#include "net/cssdk/util/multipart_form_maker.h"

#include "core/text/random_string.h"

namespace util {
namespace {

constexpr char kCrLf[] = "\r\n";
constexpr char kBoundaryPrefix[] = "------------------------";  // 24 hyphens
constexpr char kDisposition[] = "Content-Disposition: form-data; name=\"";

}  // namespace

std::string MultipartFormMaker::GetBoundary() {
  if (m_boundary.empty()) {
    // 24 hyphens and 16 random characters make 40, within the 70 that MIME allows.
    m_boundary = kBoundaryPrefix + RandomString(kBoundaryRandomLength);
  }
  return m_boundary;
}

std::string MultipartFormMaker::SetBoundary(const std::string& boundary) {
  // An empty text here makes the next GetBoundary draw a random one.
  m_boundary = boundary;
  return m_boundary;
}

std::string MultipartFormMaker::EscapeParameter(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '"':
        escaped += "%22";
        break;
      case '\r':
        escaped += "%0D";
        break;
      case '\n':
        escaped += "%0A";
        break;
      // A percent sign passes unchanged, so a"b and a%22b both come out as a%22b.
      default:
        escaped += c;
    }
  }
  return escaped;
}

void MultipartFormMaker::WriteDelimiter() { m_body << "--" << GetBoundary() << kCrLf; }

MultipartFormMaker& MultipartFormMaker::AddField(const std::string& name, const std::string& value) {
  WriteDelimiter();
  // The CRLF after the value belongs to the next delimiter, not to the value.
  m_body << kDisposition << EscapeParameter(name) << '"' << kCrLf << kCrLf << value << kCrLf;
  m_description << name << ": " << value << kCrLf;
  return *this;
}

MultipartFormMaker& MultipartFormMaker::AddIntField(const std::string& name, int32_t value) {
  return AddField(name, std::to_string(value));
}

MultipartFormMaker& MultipartFormMaker::AddUInt64Field(const std::string& name, uint64_t value) {
  return AddField(name, std::to_string(value));
}

MultipartFormMaker& MultipartFormMaker::AddFile(const std::string& name, const std::string& fileName,
                                                const std::string& content, const std::string& contentType) {
  WriteDelimiter();
  m_body << kDisposition << EscapeParameter(name) << "\"; filename=\"" << EscapeParameter(fileName) << '"' << kCrLf
         << "Content-Type: " << contentType << kCrLf << kCrLf;
  // The explicit size carries zero bytes in binary content through.
  m_body.write(content.data(), static_cast<std::streamsize>(content.size()));
  m_body << kCrLf;
  m_description << name << ": " << fileName << kCrLf << "Content-Type: " << contentType << kCrLf;
  return *this;
}

std::string MultipartFormMaker::Finish() {
  // The stream keeps its text, so a second call would add another closing delimiter.
  m_body << "--" << GetBoundary() << "--" << kCrLf;
  return m_body.str();
}

std::string MultipartFormMaker::GetContentTypeHeader() {
  return "Content-Type: multipart/form-data; boundary=" + GetBoundary();
}

}  // namespace util
