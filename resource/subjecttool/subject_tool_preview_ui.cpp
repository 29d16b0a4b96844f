/*
 * Fills the subject-tool window with one pane that serves both previewing and editing, and drives
 * the page shown in that window's browser. EditTool and PreviewTool only record the mode, tool and
 * address; LoadTool then builds the pane if needed, sets its buttons, loads the page and shows the
 * window, so the state must be set first. The control pointers hold from Create until
 * OnRootDestroy, while the recorded mode, tool and addresses outlive the pane.
 */
#include "resource/subjecttool/subject_tool_preview_ui.h"

#include <json/json.h>

#include "app/tools/add_tool_script.h"
#include "app/tools/local_player_url_builder.h"
#include "cloud/question/zv_cloud_local_question_manager.h"
#include "core/text/string_convert.h"
#include "platform/dui/container_ui.h"
#include "platform/dui/label_ui.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "resource/preview/control/preview_content.h"
#include "resource/preview/host/subject_tool_top_state_window.h"

namespace {

constexpr const wchar_t* kSkin = L"Preview\\SubjectToolPreview.xml";
constexpr const wchar_t* kWho = L"CSubjectToolPreviewUI";

}  // namespace

CSubjectToolPreviewUI* CSubjectToolPreviewUI::GetInstance() {
  static CSubjectToolPreviewUI* instance = new CSubjectToolPreviewUI();
  return instance;
}

CSubjectToolPreviewUI::CSubjectToolPreviewUI() : m_host(*CSubjectToolTopStateWindow::GetInstance()) {}

// Tool() is a dynamic_cast on the held model, so a model of another type is released here and
// later reads as no tool. Call this before SetStoredAddress, because it turns the stored address
// off.
void CSubjectToolPreviewUI::SetToolModel(const ModelHandle<IModel>& model) {
  if (model.Get() != m_model.Get()) m_model = model.Share();
  if (Tool() == nullptr) m_model.Release();
  m_useStoredAddress = false;
}

void CSubjectToolPreviewUI::SetStoredAddress(const std::wstring& localPage) {
  m_useStoredAddress = true;
  m_storedAddress = localPage;
}

std::wstring CSubjectToolPreviewUI::ToolOptions(const std::wstring& option) {
  Json::Value options;
  Json::CharReaderBuilder reader;
  const std::string text = WideToUtf8(option);
  std::string errors;
  std::istringstream in(text);
  // Only an object takes the page's hidden parts; anything else is no options at all.
  if (!Json::parseFromStream(reader, in, &options, &errors) || !options.isObject()) {
    // Text such as [1] parses well but is no object; without this reset the array itself would be
    // written out.
    options = Json::Value(Json::nullValue);
  } else {
    Json::Value hide(Json::arrayValue);
    hide.append("header");
    hide.append("toolbar");
    // A hide list already in the catalogue's options is replaced, while other members of __sys
    // stay: {"a":1} keeps a and gains __sys.
    options["__sys"]["hide"] = hide;
  }
  return Utf8ToWide(Json::StyledWriter().write(options));
}

void CSubjectToolPreviewUI::EditTool(const std::wstring& address, const std::wstring& title) {
  SetEditMode(true);
  SetEditAddress(address);
  if (!title.empty()) SetToolName(title);
  LoadTool();
}

void CSubjectToolPreviewUI::PreviewTool(const ModelHandle<IModel>& tool, const std::wstring& localPage) {
  SetEditMode(false);
  SetToolModel(tool);
  // Comes after SetToolModel, which would otherwise switch the stored address off again.
  if (!localPage.empty()) SetStoredAddress(localPage);
  LoadTool();
}

// A stored address still needs a subject tool as the model: in preview mode without one, no page
// is loaded, though the window is shown.
void CSubjectToolPreviewUI::LoadTool() {
  Create();
  if (m_root == nullptr) return;
  ShowForMode();
  if (m_editMode) {
    if (m_toolNameLabel != nullptr) m_toolNameLabel->SetText(m_toolName.c_str());
    Load(m_editAddress, L"");
  } else if (const CSubjectToolModel* tool = Tool()) {
    if (m_toolNameLabel != nullptr) m_toolNameLabel->SetText(tool->toolName.c_str());
    if (m_useStoredAddress) {
      // A custom tool's own page: nothing is added to it.
      Load(m_storedAddress, L"");
    } else {
      Load(CLocalPlayerUrlBuilder::GetInstance()->BuildToolPageUrl(false),
           BuildAddToolScript(tool->url, ToolOptions(tool->option)));
    }
  }
  m_host.GetPaintManager().SetSizeBox({});
  m_host.ShowHost();
  m_host.ShowAndFocus();
}

void CSubjectToolPreviewUI::Create() {
  // The window is shared with other contents, so both checks are needed: the tag tells whose
  // content it holds, the root whether this pane is still alive.
  if (m_host.GetContentTag() == kContentTag && m_root != nullptr) return;
  DuiLib::CPaintManagerUI& manager = m_host.GetPaintManager();
  m_root = BuildPreviewContent(m_builder, kSkin, this, manager, kWho);
  if (m_root == nullptr) return;
  FindControls();
  manager.AddNotifier(this);
  // Cleared before adding, so that Escape reaches this pane alone and not a handler left by an
  // earlier content.
  m_host.OnEscape.Clear();
  m_host.OnEscape += DuiLib::MakeDelegate(this, &CSubjectToolPreviewUI::OnEscape);
  m_root->OnDestroy += DuiLib::MakeDelegate(this, &CSubjectToolPreviewUI::OnRootDestroy);
  m_host.SetContentTag(kContentTag);
  m_host.SetContent(m_root);
}

void CSubjectToolPreviewUI::FindControls() {
  auto find = [this](const wchar_t* name) { return FindPreviewControl(m_host.GetPaintManager(), m_root, name, kWho); };
  m_close = find(L"btn_close");
  m_insert = find(L"btn_insert");
  m_save = find(L"btn_save");
  m_content = find(L"content");
  m_previewCaption = find(L"lb_preview");
  m_editCaption = find(L"lb_edit");
  m_toolNameLabel = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_tool_name"));
  if (m_content != nullptr) m_content->OnSize += DuiLib::MakeDelegate(this, &CSubjectToolPreviewUI::OnContentSize);
}

// The pane is reused between previews and edits, so both sets of controls are set at each load,
// not just the ones to show.
void CSubjectToolPreviewUI::ShowForMode() {
  SetShown(m_insert, !m_editMode);
  SetShown(m_previewCaption, !m_editMode);
  SetShown(m_save, m_editMode);
  SetShown(m_editCaption, m_editMode);
  SetShown(m_toolNameLabel, true);
}

void CSubjectToolPreviewUI::Load(const std::wstring& address, const std::wstring& script) {
  m_loadedAddress = address;
  m_loadedScript = script;
  m_host.LoadUrlAndRunScript(address, script);
}

// The browser lies over the pane's content area, in the window's client coordinates.
bool CSubjectToolPreviewUI::OnContentSize(void*) {
  if (m_content == nullptr) return true;
  // SetWindowPos takes a size, not a second corner: a pane from 100 to 900 gives a width of 800.
  const RECT at = m_content->GetPos();
  ::SetWindowPos(m_host.GetHostWindow(), nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOACTIVATE | SWP_NOZORDER);
  return true;
}

void CSubjectToolPreviewUI::Close() {
  // The window is only hidden, so the tool's page would stay loaded behind it. LoadedAddress reads
  // about:blank afterwards.
  Load(L"about:blank", L"");
  m_host.HideWindow();
}

bool CSubjectToolPreviewUI::OnEscape(void*) {
  Close();
  return true;
}

// The controls are about to go, so each pointer to them is dropped. The null root makes Create
// build anew and Notify ignore clicks.
bool CSubjectToolPreviewUI::OnRootDestroy(void*) {
  m_host.GetPaintManager().RemoveNotifier(this);
  m_host.OnEscape.Clear();
  m_root = nullptr;
  m_close = m_insert = m_save = m_content = m_previewCaption = m_editCaption = nullptr;
  m_toolNameLabel = nullptr;
  return true;
}

void CSubjectToolPreviewUI::Insert() {
  const CSubjectToolModel* tool = Tool();
  // Also stops a stored page from going in when no subject tool is held.
  if (tool == nullptr) return;
  CZVCloudLocalQuestionManager* manager = CZVCloudLocalQuestionManager::GetInstance();
  if (m_useStoredAddress) {
    manager->InsertWebTool(m_storedAddress);
  } else {
    manager->PostInteraction(tool->toolKey, tool->hasInsert);
  }
}

void CSubjectToolPreviewUI::Notify(DuiLib::TNotifyUI& msg) {
  if (m_root == nullptr || msg.sType != L"click" || msg.pSender == nullptr) return;
  if (IsNamed(msg.pSender, L"btn_close")) {
    Close();
  } else if (IsNamed(msg.pSender, L"btn_insert")) {
    Insert();
  } else if (IsNamed(msg.pSender, L"btn_save")) {
    m_host.SaveSubjectTool();
  }
}
