// The tools that stand beside the slide-show tool bar but are made elsewhere
// in the classroom: the subject tool and new-word views, the embedded browser
// tool windows, the plug-in's wait window, the live-classroom dialog, the
// desktop tool bar and the subject tools opened by id. The bar reaches them
// only through this slot; until they are installed the default does nothing
// and reports no browser window. UI thread only.
#pragma once

#include <string>

#include "app/services/service_slot.h"
#include "platform/dui/tab_layout_ui.h"
#include "platform/win/win_types.h"

class CInstrumentView;
class CInteractToolViewUI;

class IInstrumentCompanions {
 public:
  virtual ~IInstrumentCompanions() = default;
  // The view of the subject (0) or new-word (1) kind, added hidden to the tab; null when there is none.
  virtual CInstrumentView* CreateKindView(int kind, DuiLib::CTabLayoutUI* tab) = 0;
  // Either window of the new-word browser is visible.
  virtual bool IsNewWordBrowserShown() = 0;
  // The browser question window when it is visible and top-most, else null (kept above the show).
  virtual HWND TopMostBrowserWindow() = 0;
  virtual void ShowBrowserWindows(bool show) = 0;
  // The plug-in's wait window over the bar while the class information is not ready.
  virtual void ShowPlugInWait(HWND owner) = 0;
  virtual void OpenLiveDialog(HWND owner) = 0;
  virtual void ReturnToDesktop() = 0;
  // The desktop tool bar, which the frame asks of through the bar's owner slot.
  virtual bool HasDesktopInstrument() = 0;
  virtual void SetDesktopInstrumentPlayMode() = 0;
  // Opens (true) or closes a subject tool by its network id.
  virtual void SubjectTool(const std::wstring& networkId, bool open) = 0;
  // Enter in the new-word view's search field: true when the view searched.
  virtual bool RunNewWordSearch() = 0;
  // The interactive view's tiles, from the catalogue of interactive tools; and a click on a tile's body.
  virtual void LoadInteractTools(CInteractToolViewUI& view) = 0;
  virtual void RunInteractTile(DuiLib::CControlUI* body, CInteractToolViewUI& view) = 0;
};

namespace instrument_companions {

struct SNone : IInstrumentCompanions {
  CInstrumentView* CreateKindView(int, DuiLib::CTabLayoutUI*) override { return nullptr; }
  bool IsNewWordBrowserShown() override { return false; }
  HWND TopMostBrowserWindow() override { return nullptr; }
  void ShowBrowserWindows(bool) override {}
  void ShowPlugInWait(HWND) override {}
  void OpenLiveDialog(HWND) override {}
  void ReturnToDesktop() override {}
  bool HasDesktopInstrument() override { return false; }
  void SetDesktopInstrumentPlayMode() override {}
  void SubjectTool(const std::wstring&, bool) override {}
  bool RunNewWordSearch() override { return false; }
  void LoadInteractTools(CInteractToolViewUI&) override {}
  void RunInteractTile(DuiLib::CControlUI*, CInteractToolViewUI&) override {}
};

}  // namespace instrument_companions

using InstrumentCompanionsSlot = TServiceSlot<IInstrumentCompanions, instrument_companions::SNone>;
