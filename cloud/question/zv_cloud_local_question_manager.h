// The program's side of the local question server: the requests it sends
// that server (post a subject tool, copy a package into the server's store,
// synchronise a package with the teacher's account, close), the messages the
// editor pages send the main window (turned into inserts and refreshes of the
// presentation, event 1020, or archive downloads of cloud questions), the
// prepare pages in the course-play window, and the end of the server.
//
// User-interface thread only: the copy-data handlers run in the main
// window's loop and the engine and the archive managers deliver there. Every
// request goes to 127.0.0.1 on the port the server's owner learned when it
// started the server; without a server of ours nothing is sent and the
// request counts as failed. Requests carry their context (a byte stream the
// reply frees) in the listener field. The peers are installed by the
// windows above this layer; a missing one drops what would go to it.
#pragma once

#include <cstdint>
#include <string>

#include "core/events/http_delegate.h"

class CCefParam;
class CZVCloudArchiveManager;
class ICoursePlayWindow;
class IKobbinListBar;
class ILocalQuestionEndpoint;
class IQuestionPresentationCommands;

class CZVCloudLocalQuestionManager {
 public:
  static constexpr size_t kCopyDataLimit = 0x100000;
  static constexpr int32_t kQuestionSavedEvent = 1020;
  static constexpr int kInteractionFailedText = 123000;
  static constexpr int kArchiveFailedText = 123038;

  static CZVCloudLocalQuestionManager* GetInstance();

  // Not owned; null uninstalls.
  void SetCoursePlayWindow(ICoursePlayWindow* window) { m_coursePlay = window; }
  void SetListBar(IKobbinListBar* listBar) { m_listBar = listBar; }
  void SetPresentationCommands(IQuestionPresentationCommands* commands) { m_commands = commands; }
  void SetServer(ILocalQuestionEndpoint* server) { m_server = server; }
  // The server this program started; null while none runs.
  const ILocalQuestionEndpoint* Server() const { return m_server; }
  void SetArchiveManagers(CZVCloudArchiveManager* questions, CZVCloudArchiveManager* objects);

  // A copy-data payload as the editor pages send it: present, under 1 MiB and
  // holding a NUL; the text before that NUL. False when refused.
  static bool TakeCopyDataText(const void* data, size_t size, std::string& text);

  bool OnCopyData(const std::string& text);
  bool HandleQuestionMessage(const std::string& text);

  int ShowLocalPrepareIndexPage();
  int ShowLocalPrepareEditPage(const std::wstring&, const std::wstring&, const std::wstring& path);
  int StopLocalQuestionServer();

  int InsertLocalQuestion(const std::wstring& path);
  int NotifyQuestionSaved(const std::wstring& path);
  int RefreshQuestion(const std::wstring& path, const std::wstring& id);
  int ReplaceQuestion(const std::wstring& path, const std::wstring& id, const std::wstring& oldPath,
                      const std::wstring& oldId);
  int InsertWebTool(const std::wstring& text);
  int PostInteraction(const std::wstring& toolType, bool editable);
  int CopyQuestion(const CCefParam& record);
  // With an empty delegate the answer opens the synchronised lists.
  int SyncQuestions(const CHttpDelegateBase& completion, const std::wstring& path);
  int CloseServer();

  bool OnInteractionPosted(void* argument);
  bool OnQuestionCopied(void* argument);
  bool OnQuestionsSynchronised(void* argument);
  bool OnQuestionArchiveReady(void* argument);

 private:
  // Queues the request to the server with the context stream; without a
  // server it fails at once through the completion (the context is freed).
  void Send(bool control, const std::wstring& method, const std::wstring& path, const std::string& body,
            const CHttpDelegateBase& completion, void* context);
  void Insert(const CCefParam& record);
  void ShowEditPage(const std::wstring& folder);
  void HideCoursePlayAfterInsert();
  void SavedOrRefreshed(const std::wstring& path, const std::wstring& id);

  ICoursePlayWindow* m_coursePlay = nullptr;
  IKobbinListBar* m_listBar = nullptr;
  IQuestionPresentationCommands* m_commands = nullptr;
  ILocalQuestionEndpoint* m_server = nullptr;
  CZVCloudArchiveManager* m_questions = nullptr;
  CZVCloudArchiveManager* m_objects = nullptr;
};
