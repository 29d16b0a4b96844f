// Recording stand-ins for what the resource cards ask of the windows above
// them: the preview window (its requests kept whole, the record copied), the
// add-question window and the shell's opener. Installed for the object's
// lifetime. Header only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/services/add_question_window.h"
#include "app/services/preview_dialog.h"
#include "app/services/shell_opener.h"
#include "core/stream/byte_stream.h"

namespace orva::test {

// Stands in for three services at once, so one object collects what a card asks of them; the
// public fields hold both the requests to check and the answers to set.
class CRecordingCardServices : public IPreviewDialog, public IAddQuestionWindow, public IShellOpener {
 public:
  struct SPreview {
    SPreviewRequest request;
    std::vector<uint8_t> record;
  };
  struct SQuestionInfo {
    std::wstring path, title, identifier;
  };

  CRecordingCardServices() { InstallAll(true); }
  // Empties the slots while the members are still alive, since the destructor body runs before
  // they are destroyed.
  ~CRecordingCardServices() override { InstallAll(false); }
  CRecordingCardServices(const CRecordingCardServices&) = delete;
  CRecordingCardServices& operator=(const CRecordingCardServices&) = delete;

  void Run(const SPreviewRequest& request) override {
    SPreview preview{request, {}};
    // A request without a record and one with a record of zero bytes both leave an empty vector
    // here.
    if (request.record != nullptr) {
      preview.record.assign(request.record->data, request.record->data + request.record->size);
    }
    // The caller's bytes may be gone after this call, so the kept request drops its pointer to
    // them; read SPreview::record instead.
    preview.request.record = nullptr;
    previews.push_back(std::move(preview));
  }
  void SetCurrentIndex(int32_t index) override { currentIndex = index; }
  void SetDescription(const std::wstring& picturePath) override { descriptions.push_back(picturePath); }
  bool SetAddQuestionWindowInfo(const std::wstring& path, const std::wstring& title,
                                const std::wstring& identifier) override {
    questionInfos.push_back({path, title, identifier});
    // The request is kept even when the answer is false, so a test can see the attempt.
    return addQuestionWindowExists;
  }
  bool OpenFile(const std::wstring& path) override {
    opened.push_back(path);
    return true;
  }

  std::vector<SPreview> previews;
  // Stays -1 until SetCurrentIndex is called; a later call overwrites it, while the vectors keep
  // their calls in order.
  int32_t currentIndex = -1;
  std::vector<std::wstring> descriptions;
  std::vector<SQuestionInfo> questionInfos;
  bool addQuestionWindowExists = true;
  std::vector<std::wstring> opened;

 private:
  void InstallAll(bool on) {
    PreviewDialogSlot::Install(on ? this : nullptr);
    AddQuestionWindowSlot::Install(on ? this : nullptr);
    ShellOpenerSlot::Install(on ? this : nullptr);
  }
};

}  // namespace orva::test
