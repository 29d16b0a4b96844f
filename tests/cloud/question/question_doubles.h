// Recording stand-ins for what the local question manager reaches above the
// cloud layer: the insert queue, the course-play window and the list bar.
#pragma once

#include <string>
#include <vector>

#include "cloud/question/local_question_peers.h"

namespace orva::test {

// Records what the question manager asks of the presentation, the course-play window and the list
// bar, so that tests can compare plain vectors and fields. Calls are kept in the order they
// arrive, and nothing is carried out. Tests read and change the public members directly.
class CRecordingCommands : public IQuestionPresentationCommands {
 public:
  std::vector<std::wstring> inserted;  // the page records' JSON
  // Arguments are joined with "|", as in "update:/q/t.pkg|t", so one comparison checks command,
  // arguments and order.
  std::vector<std::wstring> calls;     // every command as "name:arguments"

  void InsertQuestion(const std::wstring& json) override {
    inserted.push_back(json);
    calls.push_back(L"insert");
  }
  void UpdateCef(const std::wstring& path, const std::wstring& id) override {
    calls.push_back(L"update:" + path + L"|" + id);
  }
  void UpdateCefEx(const std::wstring& path, const std::wstring& id, const std::wstring& oldPath,
                   const std::wstring& oldId) override {
    calls.push_back(L"replace:" + path + L"|" + id + L"|" + oldPath + L"|" + oldId);
  }
  void InsertWebTool(const std::wstring& text) override { calls.push_back(L"webtool:" + text); }
};

class CRecordingCoursePlay : public ICoursePlayWindow {
 public:
  bool editorPage = false;
  int hidden = 0;
  std::vector<std::wstring> shown;
  std::wstring editedPath;

  void ShowUrl(int kind, const std::wstring& address, int) override {
    // Follows the latest address shown: any other kind of page clears it again, and
    // ShowsEditorPage() answers from it.
    editorPage = kind == kEditorPage;
    shown.push_back(std::to_wstring(kind) + L":" + address);
  }
  void HideAfterInsert() override { ++hidden; }
  bool ShowsEditorPage() const override { return editorPage; }
  void SetEditedQuestionPath(const std::wstring& path) override { editedPath = path; }
  // Fixed answers, whatever page was shown; 50006 is the group that the label tests expect for
  // basic_question records.
  int32_t QuestionGroup() const override { return 50006; }
  std::wstring QuestionTypeLabel() const override { return L"单选题"; }
};

class CRecordingListBar : public IKobbinListBar {
 public:
  std::vector<int> opened;
  void OpenKobbinCategory(int type) override { opened.push_back(type); }
};

}  // namespace orva::test
