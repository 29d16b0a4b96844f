// The questions a save-then-act asks the teacher before the host saves: save
// before going on (three buttons or two), save before closing (with the
// cloud-upload check box for a logged-in teacher), and the Save-As dialog
// with its "replace the file?" question. A question that ends in a save
// starts the host's save-and-close (under the shade), whose answer later runs
// the follow-up. UI thread only; the questions are modal.
#pragma once

#include <string>

class CMainFrame;

// What the question routines are given.
struct SaveRequest {
  int followUp = 0;
  std::wstring location;  // empty while the presentation was never saved
  std::wstring name;
  int selector = 0;
  bool readOnly = false;
  bool threeButtons = false;
  bool hostOption = false;
  bool quietSave = false;  // save without asking
  bool askLocation = false;  // never reuse the location
};

// Results of the question routines.
inline constexpr int kSaveStarted = 6;
inline constexpr int kGoOnWithoutSaving = 7;
inline constexpr int kSaveCancelled = 2;

class CSaveQuestions {
 public:
  explicit CSaveQuestions(CMainFrame& frame) : m_frame(frame) {}

  int AskSaveBeforeAction(const SaveRequest& request);
  int AskSaveBeforeClose(const SaveRequest& request);
  int AskUploadToCloud();

 private:
  enum class EBoxKind { Action, Close, CloseAndUpload };
  int SaveAs(const SaveRequest& request, EBoxKind kind, int cancelResult);
  int SaveReadOnlyElsewhere(const SaveRequest& request, unsigned long dialogFlags);
  int StartSave(const SaveRequest& request, const std::wstring& path);
  int SaveFirstButton(const SaveRequest& request, EBoxKind kind, int buttonResult);

  CMainFrame& m_frame;
};
