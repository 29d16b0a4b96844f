// The body of a multipart/form-data request (RFC 7578 framing) built in
// memory, with its Content-Type header line and a readable list of the parts
// for diagnostics; the content-service upload builds one per chunk.
//
// A fresh builder makes a random boundary when it first needs one; the chunks
// of one upload share theirs through SetBoundary. Values and file contents are
// written byte for byte. Part names and file names sit inside a quoted header
// parameter, so a double quote, CR or LF in them is written as %22, %0D or
// %0A (as RFC 7578 asks), and a name can never end the header or add another
// one. Not shared between threads.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>

namespace util {

class FormMaker {
 public:
  virtual ~FormMaker() = default;

 protected:
  std::ostringstream m_body;
};

class MultipartFormMaker : public FormMaker {
 public:
  static constexpr size_t kBoundaryRandomLength = 16;

  std::string GetBoundary();
  std::string SetBoundary(const std::string& boundary);

  MultipartFormMaker& AddField(const std::string& name, const std::string& value);
  MultipartFormMaker& AddIntField(const std::string& name, int32_t value);
  MultipartFormMaker& AddUInt64Field(const std::string& name, uint64_t value);
  MultipartFormMaker& AddFile(const std::string& name, const std::string& fileName, const std::string& content,
                              const std::string& contentType);

  // Writes the closing delimiter and returns the whole body.
  std::string Finish();
  std::string GetDescription() const { return m_description.str(); }
  // "Content-Type: multipart/form-data; boundary=<boundary>", without a line end.
  std::string GetContentTypeHeader();

  // The form of a name or file name inside its quoted header parameter.
  static std::string EscapeParameter(const std::string& text);

 private:
  void WriteDelimiter();

  std::string m_boundary;
  std::ostringstream m_description;
};

}  // namespace util
