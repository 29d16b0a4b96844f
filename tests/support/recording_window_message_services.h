// A recording stand-in for the update, upload and desktop-tool windows and
// the open-purpose word that the frame's window messages reach; installed
// for the object's lifetime. Calls are noted by name, in order.
#pragma once

#include <string>
#include <vector>

#include "app/services/window_message_services.h"
#include "core/text/string_convert.h"

namespace orva::test {

// Logs the calls that frame messages lead to and also keeps a small model of the update window, so
// that queries reflect earlier calls. Creating it makes it exist, and showing or hiding it changes
// visibility only. The test can preset these fields to start from another state. The slot is set
// to null on destruction.
class CRecordingWindowMessageServices : public IWindowMessageServices {
 public:
  CRecordingWindowMessageServices() { WindowMessageServicesSlot::Install(this); }
  ~CRecordingWindowMessageServices() override { WindowMessageServicesSlot::Install(nullptr); }

  bool HasUpdateWindow() override { return updateWindow; }
  void CreateUpdateWindow(HWND) override {
    updateWindow = true;
    Add("CreateUpdateWindow");
  }
  // Kept in texts without a log entry; a test compares the fields there, and a later call replaces
  // them.
  void SetUpdateTexts(const SUpdateWindowTexts& shown) override { texts = shown; }
  void StartUpdateCountdown() override { Add("StartUpdateCountdown"); }
  void SetUpdateState(int state) override { Add("SetUpdateState(" + std::to_string(state) + ")"); }
  void ShowUpdateWindowAt(const RECT&) override {
    updateVisible = true;
    Add("ShowUpdateWindow");
  }
  void HideUpdateWindow() override {
    updateVisible = false;
    Add("HideUpdateWindow");
  }
  bool IsUpdateWindowVisible() override { return updateVisible; }
  void ShowUpdateProgress() override { Add("ShowUpdateProgress"); }
  // Independent of CreateUpdateWindow: the reply stays null until the test supplies a handle, even
  // when HasUpdateWindow says true.
  HWND GetUpdateWindow() override { return updateHandle; }
  // Only the file list is logged; the second string is left out of the entry.
  void ShowCheckUploadWindow(const std::vector<std::wstring>& files, const std::wstring&) override {
    Add("ShowCheckUploadWindow(" + Files(files) + ")");
  }
  void ShowUploadDetails(int kind, const std::vector<std::wstring>& files) override {
    Add("ShowUploadDetails(" + std::to_string(kind) + "," + Files(files) + ")");
  }
  void ShowUploadTips(int kind) override { Add("ShowUploadTips(" + std::to_string(kind) + ")"); }
  bool HasDesktopInstrument() override { return desktopInstrument; }
  void SetDesktopInstrumentPlayMode() override { Add("SetDesktopInstrumentPlayMode"); }
  void SetOpenPurpose(int purpose) override { Add("SetOpenPurpose(" + std::to_string(purpose) + ")"); }

  std::vector<std::string> calls;
  SUpdateWindowTexts texts;
  bool updateWindow = false;
  bool updateVisible = false;
  HWND updateHandle = nullptr;  // a window of the test's, when it wants to see what reaches it
  bool desktopInstrument = false;

 private:
  void Add(std::string call) { calls.push_back(std::move(call)); }
  // Joins the names with semicolons, so "a" and "b" give "a;b". An empty list leaves the place
  // blank, as in "ShowUploadDetails(1,)".
  static std::string Files(const std::vector<std::wstring>& files) {
    std::string text;
    for (const std::wstring& file : files) text += (text.empty() ? "" : ";") + WideToUtf8(file);
    return text;
  }
};

}  // namespace orva::test
