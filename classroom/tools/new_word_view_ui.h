// The new-word cards' pop-up view beside the tool column: the current
// chapter's word cards from the resource platform, asked for on the first show
// and kept, and a search box whose keyword cards replace the chapter's until
// the back button. Cards are the resource cards of kind 16, whose handlers open
// them. Replies come on the UI thread; one for a view that is gone is dropped
// by its live-listener check, and the view cancels every request still
// pending when it is destroyed. UI thread only.
//
// The cards and their live-listener replies are the resource subsystem's
// (resource/card), below the classroom: the view reuses them as they are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classroom/toolbar/instrument_view.h"
#include "platform/dui/dialog_builder.h"
#include "resource/card/listener.h"

namespace DuiLib {
class CTileLayoutUI;
class CRichEditUI;
class CButtonUI;
}  // namespace DuiLib
class CGifAnimUI;

class CNewWordViewUI : public CInstrumentView,
                       public DuiLib::IDialogBuilderCallback,
                       public DuiLib::INotifyUI,
                       public IListener {
 public:
  static constexpr int kNewWordCardKind = 16;
  static constexpr int kPageSize = 500;
  static constexpr int kCardWidth = 77;
  static constexpr int kCardHeight = 116;

  // The four parts the view switches between.
  enum class EShown { kNothing, kChapterCards, kSearchResults, kFailure };

  ~CNewWordViewUI() override;
  const wchar_t* GetClass() const override { return L"NewWordViewUI"; }
  void Init() override;
  void SetVisible(bool visible = true) override;
  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t* className) override;
  int GetViewWidth() override { return 246; }

  // Searches the box's keyword; false (and nothing asked) when the box is empty.
  bool Search();
  bool OnChapterCardsReply(void* reply);
  bool OnSearchReply(void* reply);
  EShown Shown() const { return m_shown; }
  bool IsLoading() const;

 private:
  void Show(EShown shown);
  void StartLoading();
  void StopLoading();
  void Ask(const std::wstring& chapter, const std::wstring& keyword, bool (CNewWordViewUI::*reply)(void*));
  // Fills the tiles from a reply; false when it failed or did not decode.
  bool FillCards(DuiLib::CTileLayoutUI* tiles, const void* reply, size_t& cards);
  bool OnSearchBoxEvent(void* event);
  // The notices of the bar's other controls are not the view's.
  bool Holds(DuiLib::CControlUI* control) const;

  DuiLib::CTileLayoutUI* m_pChapterCards = nullptr;
  DuiLib::CTileLayoutUI* m_pSearchResults = nullptr;
  DuiLib::CRichEditUI* m_pSearchBox = nullptr;
  CGifAnimUI* m_pLoading = nullptr;
  DuiLib::CControlUI* m_pMask = nullptr;
  DuiLib::CControlUI* m_pBack = nullptr;
  DuiLib::CControlUI* m_pFailure = nullptr;
  std::vector<uint32_t> m_pending;
  bool m_bLoaded = false;
  EShown m_shown = EShown::kNothing;
};
