/*
 * Puts the save questions to the teacher and turns her answer into a result: save started, go on
 * without saving, or cancelled. A first-button answer goes to SaveFirstButton, which chooses
 * between the known location, the read-only dialog and Save As; each of these ends in StartSave if
 * a path is settled. The save itself runs later, so a started save says nothing about its success.
 * The request is only read, while the frame's m_nSaveAsKind records which kind of close was
 * chosen.
 */
#include "app/frame/routing/save_questions.h"

#include <cwchar>
#include <filesystem>
#include <system_error>

#include "account/client/zv_cloud_user.h"
#include "app/controls/message_box.h"
#include "app/frame/main_frame.h"
#include "app/frame/routing/frame_routines.h"
#include "app/frame/routing/presentation_path.h"
#include "app/services/host_mode_word.h"
#include "core/files/file_dialog.h"
#include "core/text/program_paths.h"
#include "platform/dui/language.h"

namespace {

// Message-box answers by button. The two WithUpload values are told apart only in
// AskSaveBeforeClose.
constexpr UINT kFirst = 50;
constexpr UINT kSecond = 51;
constexpr UINT kThird = 52;
constexpr UINT kFirstWithUpload = 53;
constexpr UINT kSecondWithUpload = 54;
constexpr int kAskIcon = 4;
constexpr int kWarningIcon = 2;
constexpr int kInfoIcon = 1;
constexpr size_t kQuestionChars = 260;
constexpr DWORD kReadOnlySaveAsFlags = 0xA0800;
constexpr DWORD kSaveAsFlags = 0xA1800;
// A file dialog filter is a label and a pattern, each ended by a null. SaveAs passes the length
// explicitly, since a string made from the bare pointer would stop at the first null; it leaves
// out only the literal's own terminator.
constexpr wchar_t kPackedFilter[] = L"PPT打包文件(*.zvpx)\0*.zvpx\0";

std::wstring Text(int id) { return DuiLib::CLanguage::GetText(id).GetData(); }

// The language text with the presentation's name in place of its "%s", cut to what the box holds.
std::wstring Question(int id, const std::wstring& name) {
  std::wstring text = DuiLib::CLanguage::Format(id, {name}).Str();
  if (text.size() > kQuestionChars) text.resize(kQuestionChars);
  return text;
}

std::wstring Buttons(const SaveRequest& request) { return Text(request.threeButtons ? 127008 : 127009); }

bool IsOfficeSuite() { return HostMode() != 0; }

// With an error code the check doesn't throw: a path that can't be examined counts as absent, and
// SaveAs then asks no replace question.
bool FileExists(const std::wstring& path) {
  std::error_code error;
  return std::filesystem::exists(ToFsPath(path), error);
}

bool IsLoggedIn() { return GetCloudUserService()->UserId() != 0; }

// The save button in either host and Save As: the teacher chose to save, and
// declining would only end what she asked for.
bool ChoseToSave(int followUp) { return followUp == 4 || followUp == 5 || followUp == 6; }

// Without a login nothing is uploaded after the close, so the question offers no upload.
int CloseQuestion(bool readOnly) {
  if (IsLoggedIn()) return readOnly ? 136009 : 136010;
  return readOnly ? 136004 : 136005;
}

}  // namespace

// The result means the request was handed on, not that a file was written. The follow-up goes with
// it and is run from the later answer.
int CSaveQuestions::StartSave(const SaveRequest& request, const std::wstring& path) {
  FrameRoutinesSlot::Get().SaveAndCloseWithShade(path, request.selector, request.hostOption, request.quietSave,
                                                 request.followUp);
  return kSaveStarted;
}

// A read-only presentation is saved elsewhere: the dialog comes back until another path is chosen.
int CSaveQuestions::SaveReadOnlyElsewhere(const SaveRequest& request, unsigned long dialogFlags) {
  std::wstring chosen;
  do {
    // Emptied for each round so that no earlier choice remains. The comparison ignores letter
    // case, so C:\A.pptx and c:\a.pptx count as the same file and the dialog returns; cancelling
    // is the other way out.
    chosen.clear();
    if (!ShowSavePresentationDialog(dialogFlags, request.name, chosen)) return kSaveCancelled;
  } while (wcscasecmp(chosen.c_str(), request.location.c_str()) == 0);
  return StartSave(request, chosen);
}

int CSaveQuestions::SaveAs(const SaveRequest& request, EBoxKind kind, int cancelResult) {
  std::wstring chosen;
  // In the office suite the courseware is saved in the packed format, unless it is to be uploaded
  // after the close. The packed dialog gets the name without its extension: "deck.pptx" is offered
  // as "deck".
  const bool packed = IsOfficeSuite() && kind != EBoxKind::CloseAndUpload;
  const bool confirmed =
      packed ? ShowSaveCoursewareDialog(std::wstring(kPackedFilter, std::size(kPackedFilter) - 1), kSaveAsFlags,
                                        StripExtension(request.name), chosen)
             : ShowSavePresentationDialog(kSaveAsFlags, request.name, chosen);
  if (!confirmed) return cancelResult;
  if (FileExists(chosen)) {
    const UINT replace = ShowMessageBox(m_frame.GetSafeHwnd(), Text(136008).c_str(),
                                        Text(kind == EBoxKind::CloseAndUpload ? 127005 : 121005).c_str(),
                                        Text(127008).c_str(), kWarningIcon, kSaveCancelled, false);
    if (replace != kFirst) return kSaveCancelled;
  }
  return StartSave(request, chosen);
}

int CSaveQuestions::SaveFirstButton(const SaveRequest& request, EBoxKind kind, int buttonResult) {
  // 1 stands for a plain close and 2 for a close with upload; a save before another action leaves
  // the earlier value alone.
  if (kind != EBoxKind::Action) m_frame.m_nSaveAsKind = kind == EBoxKind::Close ? 1 : 2;
  if (request.readOnly) {
    return SaveReadOnlyElsewhere(request, kind == EBoxKind::Action ? kReadOnlySaveAsFlags : kSaveAsFlags);
  }
  // The known path is used unless there is none or the request demands a new one. In the office
  // suite "deck.pptx" is saved in place, while "deck.ppt" goes on to Save As.
  const bool reuse = !request.location.empty() && !request.askLocation;
  // The suite keeps an old-format presentation only by saving it anew.
  if (reuse && !(IsOfficeSuite() && IsPptPath(request.location))) return StartSave(request, request.location);
  // What a cancelled Save As dialog returns depends on the box: 7 before an action, and the
  // pressed button's own 50 or 53 before a close.
  return SaveAs(request, kind, kind == EBoxKind::Action ? kGoOnWithoutSaving : buttonResult);
}

int CSaveQuestions::AskSaveBeforeAction(const SaveRequest& request) {
  if (m_frame.GetActiveDocument() == nullptr) return kGoOnWithoutSaving;
  // A quiet request, or a follow-up that is itself a save, skips the question. A read-only
  // presentation is still asked about, because it can't be saved in place.
  if (!request.readOnly && (request.quietSave || ChoseToSave(request.followUp))) {
    return SaveFirstButton(request, EBoxKind::Action, kFirst);
  }
  const std::wstring question = Question(request.readOnly ? 136004 : 136005, request.name);
  const UINT answer = ShowMessageBox(m_frame.GetSafeHwnd(), question.c_str(), Text(121005).c_str(),
                                     Buttons(request).c_str(), kAskIcon, kSaveCancelled, false);
  if (answer == kSecond) return kGoOnWithoutSaving;
  if (answer == kThird) return kSaveCancelled;
  // Other box results go back unchanged; to CSaveThenAct any value but 7 means that the follow-up
  // doesn't run now.
  if (answer != kFirst) return static_cast<int>(answer);
  return SaveFirstButton(request, EBoxKind::Action, kFirst);
}

int CSaveQuestions::AskSaveBeforeClose(const SaveRequest& request) {
  if (m_frame.GetActiveDocument() == nullptr) return kGoOnWithoutSaving;
  // Preset to the first button, so a quiet close of a writable presentation goes straight to
  // saving without a box.
  UINT answer = kFirst;
  if (request.readOnly || !request.quietSave) {
    const std::wstring question = Question(CloseQuestion(request.readOnly), request.name);
    const std::wstring title = Text(request.readOnly ? 121005 : 127019);
    answer = IsLoggedIn() ? ShowMessageBoxEx2(m_frame.GetSafeHwnd(), question.c_str(), title.c_str(),
                                              Buttons(request).c_str())
                          : ShowMessageBox(m_frame.GetSafeHwnd(), question.c_str(), title.c_str(),
                                           Buttons(request).c_str(), kAskIcon, kSaveCancelled, false);
  }
  switch (answer) {
    case kSecond:
    case kSecondWithUpload:
      // Declining to save is still a plain close, so the kind is set here too and no value from an
      // earlier close remains.
      m_frame.m_nSaveAsKind = 1;
      return kGoOnWithoutSaving;
    case kThird:
      return kSaveCancelled;
    case kFirst:
      return SaveFirstButton(request, EBoxKind::Close, kFirst);
    case kFirstWithUpload:
      return SaveFirstButton(request, EBoxKind::CloseAndUpload, kFirstWithUpload);
    default:
      return static_cast<int>(answer);
  }
}

int CSaveQuestions::AskUploadToCloud() {
  if (!IsLoggedIn()) return kGoOnWithoutSaving;
  const UINT answer = ShowMessageBox(m_frame.GetSafeHwnd(), Text(136012).c_str(), Text(121005).c_str(),
                                     Text(127009).c_str(), kInfoIcon, kGoOnWithoutSaving, false);
  // No save is started in this method; the value only tells the caller that she agreed to the
  // upload.
  if (answer == kFirst) return kSaveStarted;
  if (answer == kSecond) return kGoOnWithoutSaving;
  return kSaveCancelled;
}
