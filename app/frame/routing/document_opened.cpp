/*
 * Reads the document's details, refreshes the frame, and then leaves early when the path is the
 * one already open. For another document the shade goes up before the save is requested, and the
 * paths change only after that request.
 */
#include "app/frame/routing/document_opened.h"

#include "app/frame/main_frame.h"
#include "app/frame/routing/presentation_control.h"
#include "app/services/show_services.h"
#include "app/shell/pavlet_app.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/dui_string.h"

namespace {

constexpr int kSaveSelector = 1;
// The program's own editor saves its documents in its own way.
constexpr int kSaveOwnEditor = 2;
constexpr int kSaveHostDocument = 1;

}  // namespace

void OnHostDocumentOpened(CMainFrame& frame, CByteStream& opened) {
  // Writing may have left the position at the end, so the stream is rewound first.
  opened.position = 0;
  frame.m_nDocKind = opened.ReadInt();
  const std::wstring name = opened.ReadWString();
  const std::wstring path = opened.ReadWString();
  frame.EnableCaptionButtons(true, true);
  frame.m_wndMainPane.RecalcLayout();
  CPavletApp* app = CPavletApp::GetInstance();
  // Case is ignored, so A.pptx and a.pptx in one folder match.
  if (app != nullptr && DuiLib::CDuiString(path.c_str()).CompareNoCase(app->GetOpenFilePath().c_str()) == 0) return;
  ShadeWindowSlot::Get().ShowShadeWindow(frame.GetSafeHwnd(), 0);
  PresentationControlSlot::Get().SavePPT(kSaveSelector, name == L"Deckedit" ? kSaveOwnEditor : kSaveHostDocument);
  frame.m_strDocPath = path;
  if (app != nullptr) app->SetOpenFilePath(path);
  PPTPackageSlot::Get().SetPackPath(L"");
}
