// Recording stand-ins for the windows later work puts beside the group
// explorer (app/services/explorer_neighbours.h): each notes what it was asked,
// the rename dialog answers with the name the test sets, and all are
// installed for the object's life.
#pragma once

#include <string>
#include <vector>

#include "app/services/explorer_neighbours.h"

namespace orva::test {

// Requests to the windows go into one list of calls as readable strings, in the order they came;
// the packing state and the explorer's visibility are plain fields instead, read and set without a
// trace in the list.
class CRecordingExplorerNeighbours : public ISearchWindow,
                                     public ISeeMoreWindows,
                                     public IUploadPanel,
                                     public ICoursePackingState,
                                     public IRenameDialog {
 public:
  CRecordingExplorerNeighbours() { Install(true); }
  ~CRecordingExplorerNeighbours() override { Install(false); }

  void Refresh() override { calls.push_back("search refresh"); }
  // A search for abc is noted as "search 'abc'".
  void DoSearch(const std::wstring& keyword) override { calls.push_back("search '" + Narrow(keyword) + "'"); }
  void ShowSeeMore(int category) override { calls.push_back("see more " + std::to_string(category)); }
  void ShowSeeMoreAssets(int category) override { calls.push_back("see more assets " + std::to_string(category)); }
  void ShowSeeMore3D() override { calls.push_back("see more 3D"); }
  void ShowSeeMoreVR() override { calls.push_back("see more VR"); }
  void AddFiles(const std::vector<std::wstring>& files, const std::vector<std::wstring>& refused) override {
    // Just the counts are kept: three files with one refused give "upload 3 files 1 refused".
    calls.push_back("upload " + std::to_string(files.size()) + " files " + std::to_string(refused.size()) + " refused");
  }
  void DropFiles(const std::vector<std::wstring>& files) override {
    calls.push_back("drop " + std::to_string(files.size()) + " files");
  }
  bool Exists() override { return packingExists; }
  int StateCode() override { return packingState; }
  void SetStateCode(int code) override { packingState = code; }
  void SetExplorerShown(bool shown) override { explorerShown = shown; }
  // The offered name is noted before the answer is chosen, so a cancelled rename shows in the list
  // too; on cancel, name is left as it came.
  bool AskNewName(HWND, std::wstring& name) override {
    calls.push_back("rename '" + Narrow(name) + "'");
    if (!newName) return false;
    name = newName;
    return true;
  }

  std::vector<std::string> calls;
  bool packingExists = false;
  int packingState = 0;
  bool explorerShown = false;
  // Borrowed, not copied: the text must stay alive until AskNewName has read it. An empty string
  // is an answer, not a cancel.
  const wchar_t* newName = nullptr;  // null: the dialog is cancelled

 private:
  // Converts each wide character to one char, which keeps ASCII text intact; use ASCII names where
  // a test compares the result.
  static std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }
  void Install(bool on) {
    SearchWindowSlot::Install(on ? this : nullptr);
    SeeMoreWindowsSlot::Install(on ? this : nullptr);
    UploadPanelSlot::Install(on ? this : nullptr);
    CoursePackingStateSlot::Install(on ? this : nullptr);
    RenameDialogSlot::Install(on ? this : nullptr);
  }
};

}  // namespace orva::test
