// The pane in which a teacher tries a subject tool before inserting it, or
// edits a tool already on a slide: content of the subject-tool top-state
// window (tag 4) over the frame, with the tool running in the window's
// browser over the pane's "content" area. Preview loads the local player's
// transparent tool page and adds the catalogue's tool to it (its options
// with the page's header and tool bar hidden); a custom web tool loads its
// own local page and runs no script; edit loads the tool's prepare-edit page.
// Insert hands the tool to the local question manager (a custom page goes in
// as a web tool, 1124; a catalogue tool is posted to the local page server);
// save asks the edit page to save; close and Escape unload the page.
//
// One instance for the process, created on first use and kept. The pane's
// controls are forgotten when another content takes the window. UI thread only.
#pragma once

#include <string>

#include "app/services/subject_tool_preview.h"
#include "cloud/model/subject_tool_models.h"
#include "platform/dui/dialog_builder.h"

namespace DuiLib {
class CContainerUI;
class CControlUI;
class CLabelUI;
}  // namespace DuiLib
class CSubjectToolTopStateWindow;

class CSubjectToolPreviewUI : public ISubjectToolPreview,
                              public DuiLib::INotifyUI,
                              public DuiLib::IDialogBuilderCallback {
 public:
  static constexpr int kContentTag = 4;

  static CSubjectToolPreviewUI* GetInstance();

  // Opens the tool's prepare-edit page for editing under its title (an empty title keeps the one shown).
  void EditTool(const std::wstring& address, const std::wstring& title) override;
  void PreviewTool(const ModelHandle<IModel>& tool, const std::wstring& localPage) override;

  void SetEditMode(bool edit) { m_editMode = edit; }
  void SetEditAddress(const std::wstring& address) { m_editAddress = address; }
  void SetToolName(const std::wstring& name) { m_toolName = name; }
  // A new model clears the stored local page; a model that is no subject tool is none.
  void SetToolModel(const ModelHandle<IModel>& model);
  void SetStoredAddress(const std::wstring& localPage);
  void LoadTool();

  // The tool's options as the page gets them: the catalogue's object with
  // "__sys":{"hide":["header","toolbar"]} added, styled; "null" when the
  // catalogue's text is not a JSON object.
  static std::wstring ToolOptions(const std::wstring& option);
  // What the last LoadTool loaded and ran.
  const std::wstring& LoadedAddress() const { return m_loadedAddress; }
  const std::wstring& LoadedScript() const { return m_loadedScript; }
  bool HasContent() const { return m_root != nullptr; }

  void Notify(DuiLib::TNotifyUI& msg) override;
  DuiLib::CControlUI* CreateControl(const wchar_t*) override { return nullptr; }

 private:
  CSubjectToolPreviewUI();

  void Create();
  void FindControls();
  void ShowForMode();
  void Load(const std::wstring& address, const std::wstring& script);
  const CSubjectToolModel* Tool() const { return dynamic_cast<const CSubjectToolModel*>(m_model.Get()); }
  void Close();
  void Insert();
  bool OnContentSize(void*);
  bool OnEscape(void*);
  bool OnRootDestroy(void*);

  CSubjectToolTopStateWindow& m_host;
  DuiLib::CDialogBuilder m_builder;
  bool m_editMode = false;
  ModelHandle<IModel> m_model;
  std::wstring m_editAddress;
  std::wstring m_toolName = L"test";
  bool m_useStoredAddress = false;
  std::wstring m_storedAddress;
  std::wstring m_loadedAddress;
  std::wstring m_loadedScript;

  DuiLib::CContainerUI* m_root = nullptr;
  DuiLib::CControlUI* m_close = nullptr;
  DuiLib::CControlUI* m_insert = nullptr;
  DuiLib::CControlUI* m_save = nullptr;
  DuiLib::CControlUI* m_content = nullptr;
  DuiLib::CControlUI* m_previewCaption = nullptr;
  DuiLib::CControlUI* m_editCaption = nullptr;
  DuiLib::CLabelUI* m_toolNameLabel = nullptr;
};
