// The controller that drives the office suite through its wrapper library,
// loaded at run time from the program's Deckedit folder (or bin as a fallback).
//
// Every controller of the process shares one office state (office_state.h);
// the first controller made loads the library and starts or attaches to the
// office, later ones find it started and do nothing at start-up. Every
// operation runs under the shared call lock inside one catch-all: a failure
// resets the program's own-action record, logs the catch line and returns the
// operation's failure value, so an office that dies mid-call never takes the
// caller with it.
#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ppt/com/shape_placement.h"
#include "ppt/controller/ppt_controller.h"
#include "ppt/controller/ppt_neighbours.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/office/office_state.h"
#include "unowrap/callbacks.h"

class CPPTRedErezadController : public CPPTController,
                                public UNO::ICSlideShow,
                                public UNO::IEventListener,
                                public UNO::IDispatcherInterceptor,
                                public UNO::IGlobalDocumentEventListener,
                                public IPPTNewDocument {
 public:
  // hostMode 1 drives the office through the library; 2 runs it as the editor program.
  explicit CPPTRedErezadController(int hostMode);
  // Work the office handed over is finished before the controller it names goes.
  ~CPPTRedErezadController() override;

  void initApp() override;
  bool EmbedPPTWindow(HWND host, bool force) override;
  bool QuitApplication() override;
  int CountOpenPresentations() override;
  int StopMonitorThread() override;
  bool AdviseEventSink() override;
  std::wstring GetPowerPointExePath() override { return {}; }
  int RestartDeadApplication() override { return 0; }
  bool GetSlideSize(int& width, int& height) override;

  // Lifecycle of whole documents.
  bool New(std::wstring& name) override;
  int Open(const wchar_t* path, int openType, int readOnly) override;
  int Close(bool other) override;
  int IsPresentationModified(bool other, int) override;
  int IsPresentationReadOnly(bool other, int) override;
  int SetPresentationSaved(bool saved) override;
  int Save(bool) override;
  int SaveAs(const wchar_t* path, bool other, int) override;
  int SaveCopyAs(const wchar_t* path) override;
  std::wstring GetPresentationFullName(bool other, int) override;
  std::wstring GetPresentationFileName(bool other, int) override;
  int GetSlideCount() override;

  // The document the program works on: flag 1 prefers the office's active
  // document, flag 0 the one the program made or opened. Callers hold the lock.
  UNO::IUNOUIDocument* GetDocument(int flag);

  // 1/100 mm to points, rounded half away from zero.
  static int HundredthMmToPoints(int value);

  // Lifecycle beyond the interface: a document of the program's own making
  // (keep 1 leaves the current document as it is); saving with a close after.
  int NewDocument(std::wstring& name, int parentWindow, int keep) override;
  int SaveAndClose(const wchar_t* path, bool closeAfter, bool asCopy) override;
  // Host mode 2: starts the editor program once; true when it started it now.
  bool StartOfficeProcess();

  // The slide show.
  int IsPPTActive() override;
  int Play(int keepStartPage) override;
  int Stop() override;
  int Prev() override;
  int Next() override;
  int Goto(int slideNumber) override;
  int PresentationGoto(int slideNumber) override;
  int GetSlideShowState() override;
  int GetCurrentShowPosition() override;
  // Sends the erase-drawing key (E) to the show window; 1 when sent.
  int SendEraseInkKey(int) override;

  // Resource tags, undo and placeholders.
  int GetResourceKindFlags(int, int) override;
  int RedoUserAction() override;
  int UndoUserActions(int) override;
  bool DeleteShape(int slideId, int shapeId) override;
  // Removes the shape from the slide with that unique id; 1 when the slide exists.
  int RemoveShapeFromSlide(int shapeId, int slideId);
  int ReplacePlaceHolderWithPicture(const wchar_t* path, int slideId, int shapeId, int x, int y, int width,
                                    int height) override;
  int ReplacePlaceHolderWithEBook(CByteStream* pages, int* slideId, int* shapeId) override;
  int ReplacePlaceHolderWithWordCard(const wchar_t* word, const wchar_t* info, int slideId, int shapeId) override;
  int ReplacePlaceHolderWithPictureLink(const wchar_t* path, int slideId, int shapeId, const wchar_t* link, int x,
                                        int y, int width, int height) override;
  int ReplacePlaceHolderWithVideo(const wchar_t* path, int slideId, int shapeId, int x, int y, int width,
                                  int height) override;
  int ReplacePlaceHolderWithAudio(const wchar_t* path, int slideId, int shapeId, int x, int y, int width,
                                  int height) override;
  int ReplacePlaceHolderWithFlash(const wchar_t* swf, const wchar_t* text2, const wchar_t* text3, int slideId,
                                  int shapeId, const wchar_t* text4) override;
  int ReplacePlaceHolderWithCef(const wchar_t* url, const wchar_t* folder, int slideId, int shapeId, int x, int y,
                                int width, int height, bool isTool) override;
  int ReplacePlaceHolderWithOLEObject(const wchar_t* path, int slideId, int shapeId, int x, int y, int width,
                                      int height) override;
  int ReplacePlaceHolderWith3DResource(const wchar_t* text, const wchar_t* picture, int slideId, int shapeId,
                                       const wchar_t* tag) override;
  int ReplacePlaceHolderWithVRPanoramaVideo(const wchar_t* text, const wchar_t* resource, const wchar_t* picture,
                                            int slideId, int shapeId, const wchar_t* tag) override;
  int ReplacePlaceHolderWithVRPanoramaImage(const wchar_t* text, const wchar_t* resource, const wchar_t* picture,
                                            int slideId, int shapeId, const wchar_t* tag) override;
  int ReplacePlaceHolderWithLab(const wchar_t*, const wchar_t*, int, int, const wchar_t*) override { return -1; }
  int ReplacePlaceHolderWithVRCase(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                                   int, int) override {
    return 1;
  }
  int ReplacePlaceHolderWithBackground(const wchar_t* path, int slideId, int shapeId, int applyToAll) override;

  // Resources put on the slide shown in the editor (the slide argument is not
  // used), each as a picture shape whose description carries its tag.
  bool InsertPlaceHolder(const wchar_t* path, int* slideId, int* shapeId, HWND*, int x, int y, int width,
                         int height, int slide) override;
  int InsertPicture(const wchar_t* path, int* slideId, int* shapeId, int x, int y, int width, int height, int slide,
                    int) override;
  int InsertEBook(CByteStream* pages, int* slideId, int* shapeId, int) override;
  int InsertWordCard(const wchar_t* word, const wchar_t* info, int*, int*, int slide) override;
  int InsertVideo(const wchar_t* path, int x, int y, int width, int height, int slide) override;
  int InsertAudio(const wchar_t* path, int x, int y, int width, int height, int slide) override;
  bool InsertFlash(const wchar_t* path, const wchar_t*, const wchar_t*, const wchar_t*, int slide) override;
  int InsertCef(const wchar_t*, const wchar_t* folder, int, int, int, int, int slide, bool boxed) override;
  int UpdateCef(const wchar_t* folder, const wchar_t*, int) override;
  int UpdateCef(const wchar_t*, const wchar_t* folder, const wchar_t*, int) override;
  int InsertWebTool(const wchar_t* address, const wchar_t* picture, int, int, int, int, int) override;
  bool Insert3DResource(const wchar_t* resource, const wchar_t* picture, int slide, const wchar_t* prefix) override;
  bool InsertVRPanoramaImage(const wchar_t*, const wchar_t* resource, const wchar_t* picture, int slide,
                             const wchar_t* prefix) override;
  bool InsertVRPanoramaVideo(const wchar_t*, const wchar_t* resource, const wchar_t* picture, int slide,
                             const wchar_t* prefix) override;
  bool InsertLab(const wchar_t*, const wchar_t*, int, const wchar_t*) override;
  int InsertVRCase(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int) override;
  int InsertBackground(const wchar_t* path, int applyToAll) override;

  // What only the automation host can do: nothing changes.
  int InsertPictureLink(const wchar_t*, int*, int*, const wchar_t*, int, int, int, int, int slide) override;
  int InsertOLEObject(const wchar_t*, int, int, int, int, int slide) override;
  int InsertPictureAt(const wchar_t*, int* shapeId, float, float, float, float, int slideId) override;
  int SetPointerType(int) override;
  int ShowHiddenShape() override;
  std::wstring GetShownSlideMarkerText(int*) override;

  // Slides as picture files: of a presentation file (the open one or one opened
  // for the export), or of the document being shown, counted over its shown slides.
  int ExportToImages(const wchar_t* presentationPath, const wchar_t* folder, const wchar_t* extension,
                     const std::atomic<bool>* cancel, int* count, int first, int last, int, int, int) override;
  int ExportToImages(const wchar_t* folder, const wchar_t* extension, int first, int last, int, int,
                     const std::atomic<bool>* cancel) override;

  // Packs of the program's document and unpacks of packs (office_pack.h).
  int PackAllResource(HWND notify, PackJob* job, const wchar_t* presentationPath) override;
  int UnPackAllResource(HWND notify, PackJob* job, const wchar_t* packPath) override;

  // Points between the editor, the slide and the show's monitor.
  FloatPair ScreenToSlidePoint(int x, int y) override;
  void SlideFractionToShowPixels(float& x, float& y) override;
  FloatPair ShowPixelsToSlideFraction(int x, int y, bool plain) override;

  // Slide editing and what the phone asks about slides.
  int AddSlide() override;
  int GetWebControlUrls(std::vector<std::pair<int, std::wstring>>* out) override;
  int ListSlideObjects(int slideNumber, CByteStream* out) override;

  // A resource shape of a shown slide: its description and its rectangle in points.
  struct SResourceRect {
    std::wstring description;
    int rect[4];
  };
  // The resource shapes of the show's slide at index, in shape order, up to the
  // first 3D, laboratory or web shape, whose description is returned.
  std::wstring GetResPath(int slideIndex, std::vector<SResourceRect>& found);
  // The rest of the first description on the slide that contains tag.
  static std::wstring GetShapeTagValue(UNO::IDrawPage* slide, const wchar_t* tag);
  // Reports the show's slide at index (-1: the one shown) to the main window.
  void SlideToNext(int slideIndex);

  // Office callbacks, on the library's threads.
  void StartPresentation(int startSlide) override;
  void EndPresentation() override;
  void SlideSelectionChanged(int slideIndex) override;
  void CloseDocument(const wchar_t* key) override;
  void OfficeTerminated() override;
  void RegisterPropertyChange() override;
  void SlideShowEventA() override {}
  void SlideShowForward() override;
  void SlideShowBackward() override;
  void SlideShowEventB() override {}
  void DispatcherNewDoc() override;
  void DispatcherOpen() override;
  void DispatcherSave() override;
  void DispatcherSaveAs() override;
  void DispatcherSaveACopy() override;
  void DispatcherSaveAll() override;

 protected:
  // Runs body under the call lock; any exception gives failure after the catch line.
  template <class T, class Body>
  T Guarded(T failure, Body body, const wchar_t* catchText = kCatchText);

 private:
  static constexpr const wchar_t* kCatchText = L"CPPTRedErezadController::CATCH_LO_ERROR";

  bool LoadLibraryAndApplication();
  // The answer of an insert only the automation host makes: 0, or -2 for no slide.
  int InsertWithoutOffice(int slide);
  // Shared body of New and NewDocument: makes and adopts a document in parent;
  // keepCurrent leaves the program's current document as it is.
  bool MakeDocument(std::wstring& name, HWND parent, bool keepCurrent);
  // Host mode 2: a request to the editor program's frame; path only for an open.
  void SendToEditor(ULONG_PTR request, const wchar_t* path);
  // Saves in the format of the path's extension; a move of the program's own
  // document tells the frame its new file.
  void SaveDocumentAs(UNO::IUNOUIDocument* document, const wchar_t* path, bool asCopy);
  // Has the control worker look at the resource kinds of what was opened.
  void QueueResourceCheck();
  // The work of an intercepted new-document command, on a thread of ours.
  void HandleUserNewDocument();
  // Runs body on the show's controller when it is valid; failure otherwise.
  template <class Body>
  int WithShow(UNO::IUNOUIDocument* document, const wchar_t* name, Body body);
  // The replace family: removes the placeholder, then inserts unless the slide
  // is gone and the operation needs it.
  template <class Insert>
  int Replace(int slideId, int shapeId, bool insertWithoutSlide, Insert insert);
  void EnsureOfficeRunning();
  // The current slide of the program's document when inserts may change it.
  UNO::IDrawPage* EditableSlide(UNO::IUNOUIDocument** document = nullptr);
  // A new slide after the given one, shown in the editor; null when none was made.
  UNO::IDrawPage* AddSlideAfter(UNO::IUNOUIDocument* document, UNO::IDrawPage* slide);
  // A new slide after the current one covered by the picture with its tag, or
  // with the picture in a centred band (boxed); asAddingSlide marks the new
  // slide as the program's own while it is made.
  bool InsertCoveringSlide(const wchar_t* picture, const std::wstring& tag, bool asAddingSlide, bool boxed = false);
  // Where a picture of that size dropped at that screen point goes on the edited slide, in millimetres.
  SShapeBox PlaceOnEditedSlide(int x, int y, int width, int height);
  // Video and audio: a fixed picture standing for the file, placed like a picture.
  int InsertMediaPicture(const wchar_t* path, const wchar_t* standIn, int x, int y, int width, int height);
  int ReplaceWebPicture(const wchar_t* folder);
  // Slide size and monitor for the show's letterbox; empty without either.
  std::optional<std::pair<float, float>> ShowGeometryFor(float x, float y, bool toPixels, bool plain);
  // Registers a document the program made or opened as its current one.
  void AdoptDocument(UNO::IUNOUIDocument* document);
  static void OnFailure(const wchar_t* catchText);

  const int m_hostMode;
  HWND m_embedTarget = nullptr;
};

template <class T, class Body>
T CPPTRedErezadController::Guarded(T failure, Body body, const wchar_t* catchText) {
  std::lock_guard<std::recursive_mutex> lock(g_csPPTController);
  try {
    return body();
  } catch (...) {
    OnFailure(catchText);
    return failure;
  }
}
