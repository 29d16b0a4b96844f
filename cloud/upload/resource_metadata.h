// The metadata document that tells the resource platform about a stored file:
// its identifier, description, the stored file (location, format, size, MD5),
// its owner, chapter and catalogue place. The setters fill one JSON object;
// Submit sends it, as a new resource (POST) or a replacement (PUT), to the
// collection of the record's kind, and the caller judges the answer with
// IsAcceptedAnswer in its delegate. A plain record on its caller's thread.
#pragma once

#include <cstdint>
#include <string>

#include <json/json.h>

#include "core/events/http_delegate.h"
#include "net/download_result.h"

class CCategoryTree;

class CResourceMetadata {
 public:
  static constexpr size_t kFileNameLimit = 100;

  void SetIdentifier(const std::wstring& identifier);
  void SetBasicInfo(const std::wstring& title, const std::wstring& language, const std::wstring& description);
  void SetPreview(const std::wstring& name, const std::wstring& address);
  // Needs the identifier and a readable file with an extension; sets the kind
  // (when still 0) and the category code.
  void SetTechInfo(const std::wstring& localFile, const std::wstring& folder, const std::wstring& location);
  // Only after SetTechInfo.
  void SetRequirements(const std::wstring& type, const std::wstring& name, const std::wstring& minVersion,
                       const std::wstring& maxVersion, const std::wstring& value);
  void SetLifeCycle();
  void SetCoverages(const std::wstring& targetType, const std::wstring& target, const std::wstring& targetTitle,
                    const std::wstring& strategy);
  void SetRelations(const std::wstring& source, const std::wstring& sourceType, const std::wstring& relationType);
  // From the current chapter and the chapter tree.
  void SetCustomProperties();
  void SetCategories(const CCategoryTree* tree);
  // The task id; 0 when nothing was queued (an unknown kind among them).
  uint32_t Submit(void* listener, const CHttpDelegateBase& completion) const;

  // The platform took the document: a transfer without error whose answer is
  // a JSON object without "code".
  static bool IsAcceptedAnswer(const CDownloadResult& result);

  int32_t kind = 0;
  std::wstring categoryCode;
  bool update = false;
  const Json::Value& Document() const { return m_document; }
  const std::wstring& Identifier() const { return m_identifier; }

 private:
  Json::Value m_document{Json::objectValue};
  std::wstring m_identifier;
};

// A teacher's own deck put in the cloud, as a pack or a save: owned by the
// teacher, under the current chapter and catalogue place, opened by the office.
// The title is cut to what the platform keeps.
void DescribeTeachersDeck(CResourceMetadata& record, const std::wstring& identifier, const std::wstring& title,
                          const std::wstring& localFile, const std::wstring& folder, const std::wstring& location,
                          uint32_t teacherId);

// The format text of a file extension (any case); sets the record's category code.
std::wstring GetUploadFormatInfo(CResourceMetadata& record, const std::wstring& extension);
// 32 lower-case hex digits of the file's MD5, read in blocks; empty when it cannot be read.
std::string GetFileMd5Hex(const std::wstring& path);
