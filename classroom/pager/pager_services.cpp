#include "classroom/pager/pager_services.h"

#include "app/services/routing_services.h"
#include "app/services/show_services.h"
#include "classroom/pager/msg_to_cubeshow.h"
#include "classroom/pager/screen_pagger_ui.h"

namespace {

// Every call goes to the pager of the tool bar that exists, and does nothing without one.
class CCurrentScreenPagger : public IScreenPaggerUI {
 public:
  void SetThumbnailStrip(bool on) override {
    if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->SetStripMode(on);
  }
  void SetPageCount(int count) override {
    if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->SetPageCount(count);
  }
  void RebuildThumbnails() override {
    if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->RebuildThumbnails();
  }
  void SelectPage(int slide, bool movePanels) override {
    if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->SelectPage(slide, movePanels);
  }
  void PrevAction() override {
    if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->PrevAction();
  }
  void NextAction() override {
    if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->NextAction();
  }
  void SetStripEnabled(bool enabled) override {
    if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->SetStripEnabled(enabled);
  }
  void OnPageResult(CByteStream& result) override {
    if (CScreenPaggerUI* pager = CScreenPaggerUI::Current()) pager->OnPageResult(result);
  }
  bool HasWebOrFlash(int slide) override {
    CScreenPaggerUI* pager = CScreenPaggerUI::Current();
    return pager != nullptr && pager->Scanner().HasWebOrFlash(slide);
  }
  std::wstring GetVRText(int slide) override {
    CScreenPaggerUI* pager = CScreenPaggerUI::Current();
    return pager != nullptr ? pager->Scanner().GetVRText(slide) : std::wstring();
  }
};

}  // namespace

void InstallPagerServices() {
  static CCurrentScreenPagger current;
  ScreenPaggerUISlot::Install(&current);
  CubeshowMessengerSlot::Install(MsgToCubeshow::GetInstance());
}
