// The controller that drives the presentation application through its
// automation object model.
//
// Every operation runs under the call guard: the process-wide recursive call
// lock, a catch of the host's _com_error that records "message[:description]"
// as the last-error text, logs it, resets the program's own-action record and
// returns the operation's failure value. One controller per thread (the
// controller manager makes them); all of them talk to the same application.
// The controller never sends a synchronous message to the user-interface
// thread while it holds the call lock, so a UI handler that calls a controller
// cannot deadlock with it.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "ppt/com/shape_placement.h"
#include "ppt/controller/ppt_controller.h"

class CPPTComController : public CPPTController {
 public:
  CPPTComController();
  ~CPPTComController() override = default;

  // The process-wide application event sink that every controller connects.
  static void SetEventSink(IDispatchPtr sink);

  int GetCurrentSlideIndex() override;

  // Lifecycle of whole presentations.
  int Open(const wchar_t* path, int openFlag, int readOnly) override;
  int Close(bool other) override;
  int IsPresentationModified(bool other, int) override;
  int IsPresentationReadOnly(bool other, int) override;
  int Save(bool) override;
  int SaveAs(const wchar_t* path, bool other, int) override;
  int SaveAndClose(const wchar_t* path, bool closeAfter, bool other) override;
  int SaveCopyAs(const wchar_t* path) override;
  void RemoveGuidTag(PowerPoint::_Presentation presentation) override;

  // The slide show.
  int Play(int fromCurrentSlide) override;
  int Stop() override;
  int Prev() override;
  int Next() override;
  int Goto(int slideIndex) override;
  int PresentationGoto(int slideIndex) override;
  int SetSlideShowState(int state) override;
  int GetSlideShowState() override;
  int SetPointerType(int pointerType) override;
  int GetPointerType() override;
  int ActivateWindowPane(int pane) override;
  // Starting a show from the first slide with F5 instead of asking the host (hosts from 2013 on).
  void StartShowsByKeys(bool byKeys) { m_bStartShowByKeys = byKeys; }

  // The program's marks in a presentation.
  int GetResourceKindFlags(int updateTags, int) override;
  // Finds the kinds from the shapes themselves; with updateTags writes the
  // marks, never saving and leaving the saved state as it was.
  int ScanResourceKinds(PowerPoint::_Presentation presentation, bool updateTags);
  int HasVideoTag() override;
  int HasFlashTag() override;
  int Has3DTag() override;
  int Has3DCWTag() override;
  int HasVRTag() override;
  int HasLabTag() override;
  int HasWordCardTag() override;
  int HasCefTag() override;
  int SetPresentationTag(const wchar_t* name, const wchar_t* value) override;
  bool SetSlideTag(PowerPoint::_Slide slide, const wchar_t* name, const wchar_t* value) override;
  int GetCurrentSlideResource(std::wstring* path, int* slideIndex, bool* isTool) override;
  int IsPPTActive() override;
  void initApp() override;
  bool New(std::wstring& name) override;
  bool EmbedPPTWindow(HWND host, bool force) override;
  bool QuitApplication() override;
  void RecreateApplication() override;
  std::wstring GetPresentationFullName(bool other, int) override;
  std::wstring GetPresentationFileName(bool other, int) override;
  HWND GetPresentationWindowHandle(int) override;
  bool HasSeveralPresentations() override;
  int IsPresentationFinal() override;
  bool IsUnsavedOnLegacyHost(PowerPoint::_Presentation presentation) override;
  bool IsCurrentUnsavedOnLegacyHost() override;
  bool ClearInkAnnotations(bool allSlides) override;
  int GetSlideCount() override;
  std::wstring GetPresentationName(std::wstring& name) override;
  IntPair MapSlidePointToScreen(float x, float y) override;
  void SlideFractionToShowPixels(float& x, float& y) override;
  FloatPair ScreenToSlidePoint(int x, int y) override;
  FloatPair ShowPixelsToSlideFraction(int x, int y, bool plain) override;
  bool AdviseEventSink() override;
  PowerPoint::DocumentWindow GetActiveDocumentWindow() override;
  int GetApplicationHwnd() override;
  int CountOpenPresentations() override;
  bool GetSlideSize(int& width, int& height) override;
  PowerPoint::_Presentation FindPresentationByGuid(bool other) override;
  PowerPoint::_Presentation GetActivePresentation() override;
  PowerPoint::_Presentation GetFirstPresentation() override;
  PowerPoint::Slides GetSlides() override;
  PowerPoint::_Slide GetSlide(int index) override;
  PowerPoint::_Slide FindSlideById(int slideId) override;
  PowerPoint::Selection GetSelection() override;
  PowerPoint::_Slide GetCurrentSlide() override;
  bool DeleteInkAnnotations(PowerPoint::_Slide slide) override;
  bool SlideHasControlNamed(PowerPoint::_Slide slide, std::vector<std::wstring> names) override;
  bool DeleteAllShapes(PowerPoint::_Slide slide) override;
  bool DeleteShapeById(PowerPoint::_Slide slide, int shapeId) override;
  bool DeleteShape(int slideId, int shapeId) override;

  // Pictures on slides and the download placeholders that stand in for them.
  bool InsertPlaceHolder(const wchar_t* picturePath, int* slideIdOut, int* shapeIdOut, HWND* windowOut, int x, int y,
                         int widthPx, int heightPx, int slideIndex) override;
  int InsertPicture(const wchar_t* path, int* slideIdOut, int* shapeIdSlot, int x, int y, int widthPx, int heightPx,
                    int slideIndex, int reserved) override;
  int InsertPictureLink(const wchar_t* path, int* slideIdOut, int* shapeIdOut, const wchar_t* linkAddress, int x,
                        int y, int widthPx, int heightPx, int slideIndex) override;
  int InsertEBook(CByteStream* pages, int* slideIdOut, int* shapeIdOut, int slideIndex) override;
  int InsertWordCard(const wchar_t* cardText, const wchar_t* cardInfo, int* slideIdOut, int* shapeIdOut,
                     int slideIndex) override;
  int InsertPictureAt(const wchar_t* path, int* shapeIdOut, float left, float top, float width, float height,
                      int slideId) override;
  int SetShapeText(const wchar_t* text, int shapeIndex, int slideIndex) override;
  // Media and web controls on slides.
  int InsertVideo(const wchar_t* path, int x, int y, int widthPx, int heightPx, int slideIndex) override;
  int InsertAudio(const wchar_t* path, int x, int y, int widthPx, int heightPx, int slideIndex) override;
  int InsertCef(const wchar_t* address, const wchar_t* contentFolder, int x, int y, int widthPx, int heightPx,
                int slideIndex, bool isTool) override;
  int InsertWebTool(const wchar_t* address, const wchar_t* thumbnail, int x, int y, int widthPx, int heightPx,
                    int slideIndex) override;
  int UpdateCef(const wchar_t* contentFolder, const wchar_t* match, int isTool) override;
  int UpdateCef(const wchar_t* address, const wchar_t* contentFolder, const wchar_t* match, int isTool) override;
  int ReplacePlaceHolderWithVideo(const wchar_t* path, int slideId, int shapeId, int x, int y, int widthPx,
                                  int heightPx) override;
  int ReplacePlaceHolderWithAudio(const wchar_t* path, int slideId, int shapeId, int x, int y, int widthPx,
                                  int heightPx) override;
  int ReplacePlaceHolderWithCef(const wchar_t* address, const wchar_t* contentFolder, int slideId, int shapeId, int x,
                                int y, int widthPx, int heightPx, bool isTool) override;
  // Flash, embedded objects and slide backgrounds.
  bool InsertFlash(const wchar_t* flashPath, const wchar_t* text2, const wchar_t* text3, const wchar_t* text4,
                   int slideIndex) override;
  int InsertOLEObject(const wchar_t* filePath, int x, int y, int width, int height, int slideIndex) override;
  bool InsertHyperlinkPicture(const wchar_t* linkAddress, const wchar_t* picturePath, const wchar_t* screenTip, int x,
                              int y, int width, int height, int slideIndex) override;
  int InsertBackground(const wchar_t* picturePath, int applyToAll) override;
  int SetSlideBackgroundPicture(const wchar_t* picturePath, PowerPoint::_Slide slide, int applyToAll) override;
  bool SetSlideRangeBackgroundPicture(const wchar_t* picturePath, PowerPoint::SlideRange range, const wchar_t* text,
                                      int value, bool detachFromMaster) override;
  bool SetSlideRangeBackgroundColor(uint32_t rgb, PowerPoint::SlideRange range, const wchar_t* text, int value,
                                    bool detachFromMaster) override;
  int ReplacePlaceHolderWithFlash(const wchar_t* flashPath, const wchar_t* text2, const wchar_t* text3, int slideId,
                                  int shapeId, const wchar_t* text4) override;
  int ReplacePlaceHolderWithOLEObject(const wchar_t* filePath, int slideId, int shapeId, int x, int y, int width,
                                      int height) override;
  int ReplacePlaceHolderWithBackground(const wchar_t* picturePath, int slideId, int shapeId, int applyToAll) override;
  // Slides and backgrounds as pictures.
  int ExportToImages(const wchar_t* presentationPath, const wchar_t* folder, const wchar_t* extension,
                     const std::atomic<bool>* cancel, int* slideCountOut, int first, int last, int knownCount,
                     int width, int height) override;
  int ExportToImages(const wchar_t* folder, const wchar_t* extension, int first, int last, int width, int height,
                     const std::atomic<bool>* cancel) override;
  int ExportBackgroundFromFile(const wchar_t* presentationPath, const wchar_t* folder, const wchar_t* extension,
                               int slideIndex) override;
  bool ExportSlideBackground(const wchar_t* folder, const wchar_t* extension, int slideIndex) override;
  int ExportSlideBackgroundPicture(const wchar_t* filePath, const wchar_t* filterName,
                                   PowerPoint::_Slide slide) override;
  int ExportSlideDesignBackground(const wchar_t* filePath, const wchar_t* filterName, int* resultOut, int,
                                  PowerPoint::_Slide slide) override;
  // Undo and redo of the teacher's actions, and the editing window.
  int UndoUserActions(int count) override;
  int RedoUserAction() override;
  int GetUndoList(PowerPoint::CommandBarControl, std::vector<std::wstring>* names) override;
  bool UndoByShortcut() override;
  bool RedoByShortcut();
  int DisableCommandBarControl(int) override;
  int SetPresentationSaved(bool saved) override;
  bool GetSlideTitles(std::vector<std::wstring>* titles, const wchar_t* prefix) override;
  // What the slides hold: content, assets, the show's position, link bounds,
  // word links and the first slide's video record.
  int HasContentOnCurrentSlide() override;
  int CheckPPTHasAssets(util::ThreadTask* task) override;
  int GetCurrentShowPosition() override;
  int ObtainHyperlinkList(std::vector<float>* rects, int* slideIndex) override;
  int GetHyperlinkShapeBounds(int slideIndex, std::vector<float>* rects) override;
  int LinkWordOnCurrentSlide(const wchar_t* word) override;
  void StorePlayFirstSlideVideos() override;
  int RepairVideoSizeChanged() override;
  void TestLogShapeID() override;
  // The video rectangles of the shown slide, live or as first recorded.
  int ObtainVideoList(std::vector<float>* rects, int* slideIndex) override;
  int ObtainVideoListOfOrigin(std::vector<float>* rects, int* slideIndex) override;
  // The media controls of the shown slide and its Flash players.
  int PlayShownSlideVideo(int index) override;
  int StopShownSlideVideo(int index) override;
  int PauseShownSlideVideo(int index) override;
  int PlayShownSlideMediaPlayer(int index) override;
  int StopShownSlideMediaPlayer(int index) override;
  int ResumeFlashAtStoredFrame(int) override;
  // The running show's pen, the shown slide's notes and links.
  int SetPenColor(uint32_t rgb) override;
  int DrawSlideShowLine(float x1, float y1, float x2, float y2) override;
  int EraseSlideShowDrawing() override;
  int GetShownSlideNotes(std::wstring* notes, int* slideIndex) override;
  int OpenShownSlideHyperlink(int index) override;
  // A picture shape as a cache picture for the image tool, and where it sits.
  int ExportShapeAsPicture(const wchar_t* path, int slideId, int shapeId, float* width, float* height,
                           float position[2]) override;
  // Cover slides of resources that sibling players show.
  bool Insert3DResource(const wchar_t* resourceText, const wchar_t* coverPicture, int slideIndex,
                        const wchar_t* tag) override;
  bool InsertVRPanoramaImage(const wchar_t* ignored, const wchar_t* resourceText, const wchar_t* coverPicture,
                             int slideIndex, const wchar_t* tag) override;
  bool InsertVRPanoramaVideo(const wchar_t* ignored, const wchar_t* resourceText, const wchar_t* coverPicture,
                             int slideIndex, const wchar_t* tag) override;
  bool InsertLab(const wchar_t* coverPicture, const wchar_t* resourceText, int slideIndex, const wchar_t* tag) override;
  int InsertVRCase(const wchar_t* picture, const wchar_t* caseName, const wchar_t* schemeStyle, const wchar_t* address,
                   const wchar_t* linkAddress, int slideIndex) override;
  int ReplacePlaceHolderWith3DResource(const wchar_t* resourceText, const wchar_t* coverPicture, int slideId,
                                       int shapeId, const wchar_t* tag) override;
  int ReplacePlaceHolderWithVRPanoramaVideo(const wchar_t* ignored, const wchar_t* resourceText,
                                            const wchar_t* coverPicture, int slideId, int shapeId,
                                            const wchar_t* tag) override;
  int ReplacePlaceHolderWithVRPanoramaImage(const wchar_t* ignored, const wchar_t* resourceText,
                                            const wchar_t* coverPicture, int slideId, int shapeId,
                                            const wchar_t* tag) override;
  int ReplacePlaceHolderWithLab(const wchar_t* coverPicture, const wchar_t* resourceText, int slideId, int shapeId,
                                const wchar_t* tag) override;
  int ReplacePlaceHolderWithVRCase(const wchar_t* picture, const wchar_t* caseName, const wchar_t* schemeStyle,
                                   const wchar_t* address, const wchar_t* linkAddress, int slideId,
                                   int shapeId) override;
  // New slides and what slides hold for the phone and the browser controls.
  int AddSlide() override;
  int InsertSlideAfterCurrent() override;
  int GetWebControlUrls(std::vector<std::pair<int, std::wstring>>* out) override;
  int GetWordCards(std::vector<std::pair<std::wstring, std::wstring>>* out) override;
  bool SlideHasWebControl(int slideIndex) override;
  int ListSlideObjects(int slideIndex, CByteStream* out) override;
  int NotifyShowSlideToWebControls(int active) override;
  int SendEventToCef(const wchar_t* eventName, const wchar_t* eventData) override;
  // Ends only a host this controller started, never the teacher's own one.
  int RestartDeadApplication() override;
  int ReplacePlaceHolderWithPicture(const wchar_t* path, int slideId, int shapeId, int x, int y, int widthPx,
                                    int heightPx) override;
  int ReplacePlaceHolderWithEBook(CByteStream* pages, int* slideId, int* shapeId) override;
  int ReplacePlaceHolderWithWordCard(const wchar_t* cardText, const wchar_t* cardInfo, int slideId,
                                     int shapeId) override;
  int ReplacePlaceHolderWithPictureLink(const wchar_t* path, int slideId, int shapeId, const wchar_t* linkAddress,
                                        int x, int y, int widthPx, int heightPx) override;

  // Packs and unpacks (ppt/pack): under the call lock for their whole length.
  int PackAllResource(HWND notify, PackJob* job, const wchar_t* presentationPath) override;
  int UnPackAllResource(HWND notify, PackJob* job, const wchar_t* packPath) override;

  int StopMonitorThread() override;
  // False once the host has gone away (a host that only fails its calls still runs).
  bool IsHostRunning();

  // The running show's view; null when no show window is up.
  PowerPoint::SlideShowView GetSlideShowView();
  // The slide the active presentation's running show shows; null without a
  // show or on its end screen. Host errors reach the caller.
  PowerPoint::_Slide ActiveShowSlide();
  // The slide an insert places its shape on (index 0: the current slide).
  PowerPoint::_Slide GetTargetSlide(int index, bool addNew, int layout, bool select);

 protected:
  enum class ELock { Take, AlreadyHeld };
  enum class EReport { Log, Quiet };

  // The call guard around body; failure is what a caught host error gives.
  template <class T>
  T Guarded(T failure, const std::function<T()>& body, ELock lock = ELock::Take) {
    std::unique_lock<std::recursive_mutex> held(g_csPPTControllerRef(), std::defer_lock);
    if (lock == ELock::Take) held.lock();
    try {
      return body();
    } catch (const _com_error& error) {
      RecordError(error, EReport::Log);
      return failure;
    }
  }
  void RecordError(const _com_error& error, EReport report);
  // Where a picture, link or medium goes on the active presentation's slides.
  SShapeBox PlaceOnActiveSlide(int x, int y, int widthPx, int heightPx, EShrink shrinkWhen = EShrink::WhenLarger);
  // Removes the placeholder and hands the index of its slide to insert; -1
  // when its slide is gone.
  // A browser control on a new slide after slideIndex, filling it or in the
  // tool box, with its address and (when given) its thumbnail; the slide and
  // the control are removed again when the control refuses them.
  int InsertWebControl(const wchar_t* address, const std::optional<std::wstring>& thumbnail, bool fillSlide,
                       int slideIndex);
  // The selected target slide of an insert (a new one after slideIndex with
  // addNew), its shapes and the slide size; empty while a pop-up stands over
  // the host, or without a slide or shapes.
  struct STarget {
    PowerPoint::_Slide slide;
    PowerPoint::Shapes shapes;
    float width = 0;
    float height = 0;
  };
  std::optional<STarget> SelectedTarget(int slideIndex, bool addNew, int layout);
  // Exports the slides first..last (all with -1) of slides, stopping before
  // a slide once cancel is set; false when a slide is missing. onError decides
  // whether a slide that cannot be written stops the export.
  bool ExportSlideRange(PowerPoint::Slides& slides, const std::wstring& folder, const std::wstring& extension,
                        int first, int last, int width, int height, const std::atomic<bool>* cancel, bool skipFailed);
  // A cover picture filling a new slide after slideIndex, marked with
  // marker + resourceText and the kind tag.
  bool InsertCoverSlide(const wchar_t* coverPicture, const wchar_t* marker, const wchar_t* resourceText,
                        const wchar_t* kind, int layout, int slideIndex);
  // Calls call on each browser control of the slide being shown, with that
  // slide's index; 0 without a show.
  int ForEachShownWebControl(const std::function<void(const IDispatchPtr& control, int shownIndex)>& call);
  // The presentation's kind tag and the slide's resource mark.
  void MarkResourceSlide(const wchar_t* kind, PowerPoint::_Slide slide);
  // Fills the backgrounds of every slide and the master (applyToAll) or those
  // that fill gives; without slides only a notice.
  int FillBackgrounds(const wchar_t* picturePath, int applyToAll, const std::function<int()>& fill);
  // Every slide and the master filled with the picture; 1 once the master is.
  int FillAllBackgrounds(const wchar_t* picturePath);
  int ReplacePlaceHolder(int slideId, int shapeId, const std::function<int(int slideIndex)>& insert);
  int ReplacePlaceHolderOnSlide(int slideId, int shapeId, const std::function<int(PowerPoint::_Slide& slide)>& replace);

 private:
  static std::recursive_mutex& g_csPPTControllerRef();
  // Attaches to the running host or starts one, noting which.
  std::optional<PowerPoint::_Application> CreateApplication();
  bool ShowIsRunningUncovered() const;
  int WithShowView(const std::function<void(PowerPoint::SlideShowView&)>& action);
  int ActiveTagValue(const wchar_t* tag, int value);
  // The editing window, activated; none while the host is covered or has no window.
  std::optional<PowerPoint::DocumentWindow> ActivatedEditingWindow();
  bool TopShapeIsPlaceHolder();
  bool SendHistoryShortcut(BYTE key);
  // The action (play, stop, pause) on media control index of the shown slide
  // (-1: all), over the media players alone when strict, else also the own player.
  int ActOnShownMedia(int index, bool strictMediaPlayer, int action);
  // The slide size in whole points; none when a side is 0.
  std::optional<std::pair<float, float>> SlideSizeForFractions();
  // Runs operation and marks the presentation saved again when it was unchanged before.
  int KeepingSaved(const std::function<int()>& operation);

  bool m_bStartShowByKeys = false;
  bool m_bStartedHost = false;
  std::optional<std::pair<float, float>> ShowGeometryFor(float x, float y, bool toPixels, bool plain);
};
