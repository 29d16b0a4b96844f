// One presentation the office holds open. Made and owned by the documents
// collection, which gives it its key; owns its model, controller and frame
// wrappers, made once from the document's state at construction. Closing the
// office document leaves the wrapper as it is; the collection decides about it.
#pragma once

#include <memory>
#include <string>

#include <com/sun/star/drawing/XDrawPages.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/XCloseListener.hpp>

#include "unowrap/impl/controller.h"
#include "unowrap/impl/format_commands.h"
#include "unowrap/impl/frame.h"
#include "unowrap/impl/model.h"
#include "unowrap/impl/reference_holder.h"
#include "unowrap/uno_document.h"
#include "unowrap/uno_text.h"

namespace UNO {

namespace css = com::sun::star;

class COfficeDocument final : public TReferenceHolder<IUNOUIDocument, css::lang::XComponent> {
 public:
  COfficeDocument(css::uno::Reference<css::lang::XComponent> component, int embeddedWindow);
  ~COfficeDocument() override;
  COfficeDocument(const COfficeDocument&) = delete;
  COfficeDocument& operator=(const COfficeDocument&) = delete;

  void Save() override;
  void SaveAs(int filterKind, const wchar_t* path, bool asCopy) override;
  const wchar_t* GetKey() override { return m_key.c_str(); }
  void SetKey(const wchar_t* key) override { m_key = key ? key : L""; }
  bool IsModified() override;
  void SetModified(bool modified) override;
  bool IsReadOnly() override;
  void Reserved(int32_t) override {}
  const wchar_t* GetFilePath() override;
  const wchar_t* GetFileName() override;
  const wchar_t* GetFolderPath() override;

  int GetSlideCount() override;
  IDrawPage* InsertSlide(int index) override;
  IDrawPage* GetSlide(int index) override;
  IDrawPage* DuplicateSlide(IDrawPage* slide) override;
  IDrawPage* GetCurrentSlide() override;
  IDrawPage* GetSlideByUniqueID(int uniqueId) override;
  void GoToSlide(int index) override;
  bool ExportSlideImages(const wchar_t* prefix) override;
  IModel* GetModel() override { return m_model.get(); }
  IController* GetController() override { return m_controller.get(); }
  IFrame* GetFrame() override { return m_frame.get(); }
  void AddCloseListener(IEventListener* callback) override;
  void RemoveCloseListener() override;

  void RegisterFormatStateListeners(IFormatStateReceiver* receiver) override;
  void SetFontHeight(float points) override;
  void SetFontName(const wchar_t* family) override;
  void ApplyFontStyle(int styleId) override;
  void SetFontColor(uint32_t color, bool background) override;
  void SetCharacterSpacing(int kind, float points) override;
  void Cut(int) override;
  void Copy(int) override;
  void Paste(int) override;
  void FormatPaintbrush(int) override;
  void DrawShape(int shapeId) override;
  void ApplyParagraphFormat(int paragraphId) override;
  void SetTextDirection(bool leftToRight) override;
  void SetBulletsAndNumbering(int kind, uint32_t value) override;
  void SetLineSpacing(int kind, int value) override;
  void SetParagraphMargin(int marginId, uint32_t value) override;
  void SetBackgroundForAllSlides(const wchar_t* picturePath) override;
  void InsertSymbol(const wchar_t* fontName, const wchar_t* characters) override;
  void InsertTable(int rows, int columns) override;

  const wchar_t* GetDocumentFonts() override;
  int GetWindowHandle() override;
  void SetWindowHandle(int handle) override { m_embeddedWindow = handle; }
  IUILayout* CreateUILayout() override;

  // Closes the office document (the office may refuse) on the office's own
  // main thread, under the library lock. The close listener may delete this
  // object meanwhile.
  void CloseComponent();
  // Whether the component is the one a CloseComponent is closing: its close
  // listener then runs on the thread that serves the office's main thread,
  // while the closer waits holding the library lock for it.
  static bool IsBeingClosedByLibrary(const css::uno::Reference<css::uno::XInterface>& component);
  // The window of the child frame the collection embedded the document in; 0 when none.
  int EmbeddedWindow() const { return m_embeddedWindow; }
  // The component's UNO identity, taken once, for cheap comparisons.
  const css::uno::Reference<css::uno::XInterface>& Identity() const { return m_identity; }

 private:
  void CreateWrappers();
  void RefreshLocation();
  css::uno::Reference<css::drawing::XDrawPages> DrawPages();
  // Sends one office command with arguments to the frame of the controller.
  void Send(const FormatCommand& command);

  css::uno::Reference<css::uno::XInterface> m_identity;
  css::uno::Reference<css::lang::XMultiServiceFactory> m_factory;
  std::wstring m_key;
  CTextBuffer m_fileName;
  CTextBuffer m_filePath;
  CTextBuffer m_folderPath;
  CTextBuffer m_fonts;
  css::util::URL m_location;
  std::unique_ptr<CModel> m_model;
  std::unique_ptr<CController> m_controller;
  std::unique_ptr<CFrame> m_frame;
  int m_embeddedWindow;
  css::uno::Reference<css::util::XCloseListener> m_closeListener;
};

}  // namespace UNO
