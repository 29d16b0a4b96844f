// CSeeMoreDialogUI: the see-more window of cloud coursewares, questions,
// interactive questions, 3D resources as a plain list and slide backgrounds
// (page kinds 1, 6, 7, 10, 18 and their side-panel twins 152, 157, 158, 161,
// 166). The kind picks the title, the queries (the school's own catalogue
// when the teacher has a school library, else the public one), the decoder
// and the cards; backgrounds have no filters and send no chapter. Escape
// keeps the window open.
#pragma once

#include <functional>

#include "resource/seemore/see_more_frame.h"

struct SSeeMoreKind;

class CSeeMoreDialogUI : public CSeeMoreFrame {
 public:
  explicit CSeeMoreDialogUI(int pageKind);
  // Whether a page kind has a window of this class.
  static bool Lists(int pageKind);

 protected:
  const wchar_t* GetWindowClassName() const override { return L"CSeeMoreDialogUI"; }
  DuiLib::CDuiString GetSkinFile() override { return L"Preview\\SeeMore.xml"; }
  LRESULT ResponseDefaultKeyEvent(WPARAM key) override;
  void InitKind() override;
  std::wstring CountUrl(const std::wstring& guid, const std::wstring& keyword) const override;
  std::wstring PageUrl(const std::wstring& guid, const std::wstring& keyword, int page) const override;
  bool DecodePage(const std::string& answer, CByteStream& list) const override;
  void AddCards(CByteStream& list, int count) override;
  int CountFailedText() const override;
  std::wstring PageGuid() const override;
  void OnLookOver() override;
  void OnSearch() override;

 private:
  void AddCoursewareCards(CByteStream& list, int count);
  void AddQuestionCards(CByteStream& list, int count);
  void Add3DCards(CByteStream& list, int count);
  void AddBackgroundCards(CByteStream& list, int count);
  bool HasFilters() const;

  const SSeeMoreKind* m_kind;
};

// The card kind of a 3D item: 1 (packaged) gives 14, anything else 10.
int ThreeDCardKind(int packaged);
// Makes 3D cards from a decoded list, shared with the 3D window.
void AddThreeDCards(CByteStream& list, int count, const std::function<void(DuiLib::CControlUI*)>& add);
