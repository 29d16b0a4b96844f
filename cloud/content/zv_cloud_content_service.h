// One delete or rename of a resource in the teacher's cloud space: the
// service sends its one request through the resource platform, reads the
// answer into succeeded, code and message, and hands itself to its manager by
// its done delegates; the manager tells the caller and deletes the service.
// The resource id is one percent-encoded path segment, so no id can reach
// another address. Everything runs on the user-interface thread.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

class CZVCloudContentService {
 public:
  virtual ~CZVCloudContentService() = default;
  // False when nothing was queued.
  virtual bool Execute() = 0;

  std::wstring GetCode() const { return m_code; }
  std::wstring GetMessage() const { return m_message; }
  int32_t Succeeded() const { return m_succeeded; }
  uint64_t ServiceId() const { return m_serviceId; }
  void SetServiceId(uint64_t id) { m_serviceId = id; }
  CHttpDelegateList& CallerDelegates() { return m_callerDelegates; }
  CHttpDelegateList& DoneDelegates() { return m_doneDelegates; }

 protected:
  // "/v0.6/<segment>/<id>", the id percent-encoded as one segment.
  static std::wstring BuildPath(const std::wstring& segment, const std::wstring& resourceId);
  uint32_t Send(const std::wstring& path, const std::wstring& method, const std::string& body,
                const CHttpDelegateBase& completion);
  // Records the outcome in the result and hands the service to the manager.
  bool Done(void* argument, bool succeeded);
  // An answer with an error status, whatever its body: failure with a message the teacher can read.
  bool Refused(void* argument);
  // An answer that is not a JSON object: failure with the language text 140000.
  bool NotJson(void* argument);

  std::wstring m_code;
  std::wstring m_message;
  int32_t m_succeeded = 0;

 private:
  uint64_t m_serviceId = 0;
  CHttpDelegateList m_callerDelegates;
  CHttpDelegateList m_doneDelegates;
};

class CZVCloudContentDeleteService : public CZVCloudContentService {
 public:
  CZVCloudContentDeleteService(uintptr_t cookie, int32_t userId, std::wstring storagePath, std::wstring resourceId,
                               int32_t kind);
  bool Execute() override;
  bool OnResponse(void* argument);
  uintptr_t Cookie() const { return m_cookie; }

 private:
  uintptr_t m_cookie;
  int32_t m_userId;
  std::wstring m_storagePath;
  std::wstring m_resourceId;
  int32_t m_kind;
};

class CZVCloudContentRenameService : public CZVCloudContentService {
 public:
  CZVCloudContentRenameService(uintptr_t cookie, std::wstring resourceId, std::wstring newTitle,
                               std::wstring resourceDocument, int32_t kind);
  bool Execute() override;
  bool OnResponse(void* argument);
  uintptr_t Cookie() const { return m_cookie; }

 private:
  uintptr_t m_cookie;
  std::wstring m_resourceId;
  std::wstring m_newTitle;
  std::wstring m_resourceDocument;
  int32_t m_kind;
};
