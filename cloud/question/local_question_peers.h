// What the local question manager needs of the windows and services above
// the cloud layer, each implemented there: the course-play window that shows
// the local question pages, the list bar of the resource explorer, the
// presentation controller's insert queue, and the owner of the local
// question server, which alone knows where that server listens.
#pragma once

#include <cstdint>
#include <string>

class ICoursePlayWindow {
 public:
  static constexpr int kIndexPage = 1;
  static constexpr int kEditorPage = 2;

  virtual ~ICoursePlayWindow() = default;
  // Shows the window on the address; kind 2 marks it as showing an editor page.
  virtual void ShowUrl(int pageKind, const std::wstring& address, int flag) = 0;
  // Hides the window, marked as hidden after an insert.
  virtual void HideAfterInsert() = 0;
  virtual bool ShowsEditorPage() const = 0;
  virtual void SetEditedQuestionPath(const std::wstring& path) = 0;
  // The question group and type label of the page it shows.
  virtual int32_t QuestionGroup() const = 0;
  virtual std::wstring QuestionTypeLabel() const = 0;
};

class IKobbinListBar {
 public:
  static constexpr int kQuestions = 107;
  static constexpr int kInteractiveQuestions = 108;

  virtual ~IKobbinListBar() = default;
  virtual void OpenKobbinCategory(int categoryType) = 0;
};

// The controller manager's insert queue; the texts are a page record's JSON.
class IQuestionPresentationCommands {
 public:
  virtual ~IQuestionPresentationCommands() = default;
  virtual void InsertQuestion(const std::wstring& cefParamJson) = 0;
  virtual void UpdateCef(const std::wstring& path, const std::wstring& id) = 0;
  virtual void UpdateCefEx(const std::wstring& path, const std::wstring& id, const std::wstring& oldPath,
                           const std::wstring& oldId) = 0;
  virtual void InsertWebTool(const std::wstring& text) = 0;
};

// Where the server the program started listens: 127.0.0.1 and the ports it
// reported; 0 while no server of ours runs, so that nothing (least of all the
// teacher's login) is sent to whatever else listens on a guessed port.
class ILocalQuestionEndpoint {
 public:
  virtual ~ILocalQuestionEndpoint() = default;
  virtual int HttpPort() const = 0;
  virtual int ControlPort() const = 0;
  // What each request to it carries, so that no other local user's process is served.
  virtual std::string RequestKey() const = 0;
  virtual std::wstring BuildPrepareIndexUrl() const = 0;
  virtual std::wstring BuildPrepareEditUrl(const std::wstring& path) const = 0;
  // Ends the server process this program started, and only that one.
  virtual void Stop() = 0;
};
