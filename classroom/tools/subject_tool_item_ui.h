// The subject tools' tiles. A subject tool runs in its browser tool window or
// in the course player over the show; the player an item started is ended at
// its next start, at every page change and with the item. The exec kind runs
// a desktop program (the calculator) from the system folder and places its
// window beside the tool bar item; it ends only processes it started.
// UI thread only.
#pragma once

#include <string>

#include "classroom/catalogue/subject_tool_config.h"
#include "classroom/pager/page_listener.h"
#include "classroom/tools/tool_item_ui.h"
#include "platform/win/win_types.h"

// The tool-use report's body: the tool, its type, the machine, the teacher, the program and its language.
std::string ToolUseReportBody(const CSubjectToolModel& tool, const std::string& mac, uint32_t userId,
                              const std::wstring& version, const std::wstring& languageCode);

class CSubjectToolItemUI : public CToolItemUI, public IPageListener {
 public:
  CSubjectToolItemUI();
  ~CSubjectToolItemUI() override;
  void Init() override;
  void Execute(CInstrumentView* view) override;
  void SetModel(const SubjectToolHandle& model) { m_model = model; }
  const SubjectToolHandle& Model() const { return m_model; }

  void OnPageChanging() override { EndStartedProcess(); }
  void OnPageChanged(int) override { EndStartedProcess(); }
  void OnPageScanned() override {}

 protected:
  // The plug-in's package is ready; else the teacher is told over the show.
  static bool PlugInReady();
  void EndStartedProcess();
  void ReportToolUse() const;

  SubjectToolHandle m_model;
  HANDLE m_hProcess = nullptr;
};

class CExecToolItemUI : public CSubjectToolItemUI {
 public:
  void Execute(CInstrumentView* view) override;

  // A window found by title whose rectangle lies wholly at negative coordinates, or is all zero, is a stale one.
  static bool IsStaleWindowRect(const RECT& rect);

 private:
  HWND FindProgramWindow(bool checkStale) const;
  HWND StartProgram();
  void PlaceBesideItem(HWND window, CInstrumentView* view) const;

  RECT m_lastRect{};
};
