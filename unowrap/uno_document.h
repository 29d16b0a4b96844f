// One presentation the office holds open. The documents collection makes and
// owns these wrappers and gives each an identity key; the model, controller and
// frame wrappers belong to their document. Returned texts live until the same
// getter is called again on the same document.
#pragma once

#include "unowrap/controller.h"
#include "unowrap/draw_page.h"
#include "unowrap/format_state_receiver.h"
#include "unowrap/frame.h"
#include "unowrap/model.h"

namespace UNO {

// Save formats: 0 .odp, 1 .ppt, 2 .pptx.
enum DocumentFilterKind : int {
  kImpressFilter = 0,
  kPowerPoint97Filter = 1,
  kPowerPoint2007Filter = 2,
};

class IUNODocument : public IInterface {
 public:
  virtual void Save() = 0;
  virtual void SaveAs(int filterKind, const wchar_t* path, bool asCopy) = 0;
  virtual const wchar_t* GetKey() = 0;
  virtual void SetKey(const wchar_t* key) = 0;
  virtual bool IsModified() = 0;
  virtual void SetModified(bool modified) = 0;
  virtual bool IsReadOnly() = 0;
  virtual void Reserved(int32_t unused) = 0;
  virtual const wchar_t* GetFilePath() = 0;
  virtual const wchar_t* GetFileName() = 0;
  virtual const wchar_t* GetFolderPath() = 0;

 protected:
  ~IUNODocument() = default;
};

class IUNOUIDocument : public IUNODocument {
 public:
  virtual int GetSlideCount() = 0;
  virtual IDrawPage* InsertSlide(int index) = 0;  // -1 appends
  virtual IDrawPage* GetSlide(int index) = 0;
  virtual IDrawPage* DuplicateSlide(IDrawPage* slide) = 0;
  virtual IDrawPage* GetCurrentSlide() = 0;
  virtual IDrawPage* GetSlideByUniqueID(int uniqueId) = 0;
  virtual void GoToSlide(int index) = 0;
  virtual bool ExportSlideImages(const wchar_t* prefix) = 0;
  virtual IModel* GetModel() = 0;
  virtual IController* GetController() = 0;
  virtual IFrame* GetFrame() = 0;
  virtual void AddCloseListener(IEventListener* callback) = 0;
  virtual void RemoveCloseListener() = 0;

  virtual void RegisterFormatStateListeners(IFormatStateReceiver* receiver) = 0;
  virtual void SetFontHeight(float points) = 0;
  virtual void SetFontName(const wchar_t* family) = 0;
  virtual void ApplyFontStyle(int styleId) = 0;
  virtual void SetFontColor(uint32_t color, bool background) = 0;
  virtual void SetCharacterSpacing(int kind, float points) = 0;
  virtual void Cut(int unused) = 0;
  virtual void Copy(int unused) = 0;
  virtual void Paste(int unused) = 0;
  virtual void FormatPaintbrush(int unused) = 0;
  virtual void DrawShape(int shapeId) = 0;
  virtual void ApplyParagraphFormat(int paragraphId) = 0;
  virtual void SetTextDirection(bool leftToRight) = 0;
  virtual void SetBulletsAndNumbering(int kind, uint32_t value) = 0;
  virtual void SetLineSpacing(int kind, int value) = 0;
  virtual void SetParagraphMargin(int marginId, uint32_t value) = 0;
  virtual void SetBackgroundForAllSlides(const wchar_t* picturePath) = 0;
  virtual void InsertSymbol(const wchar_t* fontName, const wchar_t* characters) = 0;
  virtual void InsertTable(int rows, int columns) = 0;

  // Font family names the presentation uses, separated by "|".
  virtual const wchar_t* GetDocumentFonts() = 0;
  // The window the document is shown in: its embedding child window, else the
  // X11 window of its frame when the office runs on a display, else 0.
  virtual int GetWindowHandle() = 0;
  virtual void SetWindowHandle(int handle) = 0;
  // A new layout wrapper that the caller keeps.
  virtual IUILayout* CreateUILayout() = 0;
  virtual ~IUNOUIDocument() = default;
};

}  // namespace UNO
