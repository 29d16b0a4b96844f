// The one interface through which the program drives the presentation host.
//
// Every operation has a default that logs "<operation> is not offered by this
// host" and returns the operation's failure value, so an implementation
// overrides only what its host can do and a caller never crashes on a gap.
// Queries are called on the calling thread's own controller (the controller
// manager keeps one per thread); changes normally arrive as queued commands
// that the manager's workers turn into calls of these operations.
//
// Ownership: the controller holds one reference to the host application and
// drops it when destroyed; host objects returned to callers are the callers'.
// A controller is used by one thread at a time.
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "platform/pptcom/object_model.h"
#include "platform/win/win_types.h"

class CByteStream;
namespace util {
class ThreadTask;
}
struct PackJob;

using FloatPair = std::pair<float, float>;
using IntPair = std::pair<int, int>;

class CPPTController {
 public:
  CPPTController() = default;
  CPPTController(const CPPTController&) = delete;
  CPPTController& operator=(const CPPTController&) = delete;
  virtual ~CPPTController() = default;

  virtual int HasContentOnCurrentSlide() { return Unsupported<int>("HasContentOnCurrentSlide"); }
  virtual int GetCurrentSlideIndex() { return Unsupported<int>("GetCurrentSlideIndex"); }
  virtual int IsPPTActive() { return Unsupported<int>("IsPPTActive"); }
  virtual void initApp() { LogUnsupported("initApp"); }
  virtual bool New(std::wstring& /*name*/) { return Unsupported<bool>("New"); }
  virtual bool EmbedPPTWindow(HWND /*host*/, bool /*force*/) { return Unsupported<bool>("EmbedPPTWindow"); }
  virtual bool QuitApplication() { return Unsupported<bool>("QuitApplication"); }
  virtual int Open(const wchar_t* /*path*/, int /*ignored*/, int /*readOnly*/) { return Unsupported<int>("Open"); }
  virtual int Close(bool /*other*/) { return Unsupported<int>("Close"); }
  virtual int Play(int /*fromCurrent*/) { return Unsupported<int>("Play"); }
  virtual int Stop() { return Unsupported<int>("Stop"); }
  virtual int AddSlide() { return Unsupported<int>("AddSlide"); }
  virtual int InsertSlideAfterCurrent() { return Unsupported<int>("InsertSlideAfterCurrent"); }
  virtual int IsPresentationModified(bool /*other*/, int) { return Unsupported<int>("IsPresentationModified"); }
  virtual int IsPresentationReadOnly(bool /*other*/, int) { return Unsupported<int>("IsPresentationReadOnly"); }
  virtual int SetPresentationSaved(bool /*saved*/) { return Unsupported<int>("SetPresentationSaved"); }
  virtual int Save(bool) { return Unsupported<int>("Save"); }
  virtual int SaveAs(const wchar_t* /*path*/, bool /*other*/, int) { return Unsupported<int>("SaveAs"); }
  virtual int SaveAndClose(const wchar_t* /*path*/, bool /*closeAfter*/, bool /*other*/) {
    return Unsupported<int>("SaveAndClose");
  }
  virtual int SaveCopyAs(const wchar_t* /*path*/) { return Unsupported<int>("SaveCopyAs"); }
  virtual int Prev() { return Unsupported<int>("Prev"); }
  virtual int Next() { return Unsupported<int>("Next"); }
  virtual int Goto(int /*slideIndex*/) { return Unsupported<int>("Goto"); }
  virtual int PresentationGoto(int /*slideIndex*/) { return Unsupported<int>("PresentationGoto"); }
  virtual int SetSlideShowState(int /*state*/) { return Unsupported<int>("SetSlideShowState"); }
  virtual int GetSlideShowState() { return Unsupported<int>("GetSlideShowState", -1); }
  virtual int SetPointerType(int /*type*/) { return Unsupported<int>("SetPointerType"); }
  virtual int SetPresentationWindowState(bool /*state*/) { return Unsupported<int>("SetPresentationWindowState"); }
  virtual int GetPointerType() { return Unsupported<int>("GetPointerType"); }
  virtual PowerPoint::_Application GetApplication(PowerPoint::_Application& out);
  virtual void SetApplication(PowerPoint::_Application application);
  virtual void RecreateApplication() { LogUnsupported("RecreateApplication"); }
  virtual std::wstring GetPresentationFullName(bool /*other*/, int) {
    return Unsupported<std::wstring>("GetPresentationFullName");
  }
  virtual std::wstring GetPresentationFileName(bool /*other*/, int) {
    return Unsupported<std::wstring>("GetPresentationFileName");
  }
  virtual HWND GetPresentationWindowHandle(int) { return Unsupported<HWND>("GetPresentationWindowHandle"); }
  virtual bool SaveCopyUnderTrimmedName(const wchar_t* /*path*/) {
    return Unsupported<bool>("SaveCopyUnderTrimmedName");
  }
  virtual bool HasSeveralPresentations() { return Unsupported<bool>("HasSeveralPresentations"); }
  virtual int IsPresentationFinal() { return Unsupported<int>("IsPresentationFinal"); }
  virtual bool IsUnsavedOnLegacyHost(PowerPoint::_Presentation) { return Unsupported<bool>("IsUnsavedOnLegacyHost"); }
  virtual bool IsCurrentUnsavedOnLegacyHost() { return Unsupported<bool>("IsCurrentUnsavedOnLegacyHost"); }
  virtual int RedoUserAction() { return Unsupported<int>("RedoUserAction"); }
  virtual int GetControlEntryNames(PowerPoint::CommandBarControl control, std::vector<std::wstring>& names);
  virtual int UndoUserActions(int /*count*/) { return Unsupported<int>("UndoUserActions"); }
  virtual bool UndoByShortcut() { return Unsupported<bool>("UndoByShortcut"); }
  virtual int GetUndoList(PowerPoint::CommandBarControl, std::vector<std::wstring>*) {
    return Unsupported<int>("GetUndoList");
  }
  virtual bool ClearInkAnnotations(bool /*allSlides*/) { return Unsupported<bool>("ClearInkAnnotations"); }
  // E to the show's pane, or the show window: the show's key that erases the
  // pen's drawing. Makes no host calls, so every kind of controller shares it.
  virtual int SendEraseInkKey(int);
  virtual int DisableCommandBarControl(int) { return Unsupported<int>("DisableCommandBarControl"); }
  virtual std::wstring GetPowerPointExePath() { return Unsupported<std::wstring>("GetPowerPointExePath"); }
  virtual int GetResourceKindFlags(int /*updateTags*/, int) { return Unsupported<int>("GetResourceKindFlags"); }
  virtual int HasVideoTag() { return Unsupported<int>("HasVideoTag"); }
  virtual int HasFlashTag() { return Unsupported<int>("HasFlashTag"); }
  virtual int Has3DTag() { return Unsupported<int>("Has3DTag"); }
  virtual int Has3DCWTag() { return Unsupported<int>("Has3DCWTag"); }
  virtual int HasVRTag() { return Unsupported<int>("HasVRTag"); }
  virtual int HasLabTag() { return Unsupported<int>("HasLabTag"); }
  virtual int HasWordCardTag() { return Unsupported<int>("HasWordCardTag"); }
  virtual int HasCefTag() { return Unsupported<int>("HasCefTag"); }
  virtual int SetPresentationTag(const wchar_t* /*name*/, const wchar_t* /*value*/) {
    return Unsupported<int>("SetPresentationTag");
  }
  virtual bool SetSlideTag(PowerPoint::_Slide, const wchar_t* /*name*/, const wchar_t* /*value*/) {
    return Unsupported<bool>("SetSlideTag");
  }
  virtual int SetShapeText(const wchar_t* /*text*/, int /*shapeIndex*/, int /*slideIndex*/) {
    return Unsupported<int>("SetShapeText");
  }
  virtual bool InsertPlaceHolder(const wchar_t*, int* /*slideId*/, int* /*shapeId*/, HWND*, int, int, int, int, int) {
    return Unsupported<bool>("InsertPlaceHolder");
  }
  virtual int InsertPicture(const wchar_t*, int*, int*, int, int, int, int, int, int) {
    return Unsupported<int>("InsertPicture");
  }
  virtual int InsertEBook(CByteStream* /*pages*/, int*, int*, int) { return Unsupported<int>("InsertEBook"); }
  virtual int InsertWordCard(const wchar_t*, const wchar_t*, int*, int*, int) {
    return Unsupported<int>("InsertWordCard");
  }
  virtual int InsertPictureLink(const wchar_t*, int*, int*, const wchar_t*, int, int, int, int, int) {
    return Unsupported<int>("InsertPictureLink");
  }
  virtual int InsertVideo(const wchar_t*, int, int, int, int, int) { return Unsupported<int>("InsertVideo"); }
  virtual int InsertAudio(const wchar_t*, int, int, int, int, int) { return Unsupported<int>("InsertAudio"); }
  virtual int InsertOLEObject(const wchar_t*, int, int, int, int, int) { return Unsupported<int>("InsertOLEObject"); }
  virtual bool InsertFlash(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int) {
    return Unsupported<bool>("InsertFlash");
  }
  virtual int InsertCef(const wchar_t*, const wchar_t*, int, int, int, int, int, bool /*isTool*/) {
    return Unsupported<int>("InsertCef");
  }
  virtual int UpdateCef(const wchar_t* /*folder*/, const wchar_t* /*match*/, int /*isTool*/) {
    return Unsupported<int>("UpdateCef");
  }
  virtual int UpdateCef(const wchar_t* /*url*/, const wchar_t*, const wchar_t*, int) {
    return Unsupported<int>("UpdateCef");
  }
  virtual int InsertWebTool(const wchar_t*, const wchar_t*, int, int, int, int, int) {
    return Unsupported<int>("InsertWebTool");
  }
  virtual bool Insert3DResource(const wchar_t*, const wchar_t*, int, const wchar_t*) {
    return Unsupported<bool>("Insert3DResource");
  }
  virtual bool InsertVRPanoramaImage(const wchar_t*, const wchar_t*, const wchar_t*, int, const wchar_t*) {
    return Unsupported<bool>("InsertVRPanoramaImage");
  }
  virtual bool InsertVRPanoramaVideo(const wchar_t*, const wchar_t*, const wchar_t*, int, const wchar_t*) {
    return Unsupported<bool>("InsertVRPanoramaVideo");
  }
  virtual bool InsertLab(const wchar_t*, const wchar_t*, int, const wchar_t*) { return Unsupported<bool>("InsertLab"); }
  virtual int InsertVRCase(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*, int) {
    return Unsupported<int>("InsertVRCase");
  }
  virtual int InsertPictureAt(const wchar_t*, int*, float, float, float, float, int /*slideId*/) {
    return Unsupported<int>("InsertPictureAt");
  }
  virtual int ReplacePlaceHolderWithPicture(const wchar_t*, int, int, int, int, int, int) {
    return Unsupported<int>("ReplacePlaceHolderWithPicture");
  }
  virtual int ReplacePlaceHolderWithEBook(CByteStream*, int*, int*) {
    return Unsupported<int>("ReplacePlaceHolderWithEBook");
  }
  virtual int ReplacePlaceHolderWithWordCard(const wchar_t*, const wchar_t*, int, int) {
    return Unsupported<int>("ReplacePlaceHolderWithWordCard");
  }
  virtual int ReplacePlaceHolderWithPictureLink(const wchar_t*, int, int, const wchar_t*, int, int, int, int) {
    return Unsupported<int>("ReplacePlaceHolderWithPictureLink");
  }
  virtual int ReplacePlaceHolderWithVideo(const wchar_t*, int, int, int, int, int, int) {
    return Unsupported<int>("ReplacePlaceHolderWithVideo");
  }
  virtual int ReplacePlaceHolderWithAudio(const wchar_t*, int, int, int, int, int, int) {
    return Unsupported<int>("ReplacePlaceHolderWithAudio");
  }
  virtual int ReplacePlaceHolderWithFlash(const wchar_t*, const wchar_t*, const wchar_t*, int, int, const wchar_t*) {
    return Unsupported<int>("ReplacePlaceHolderWithFlash");
  }
  virtual int ReplacePlaceHolderWithCef(const wchar_t*, const wchar_t*, int, int, int, int, int, int, bool /*isTool*/) {
    return Unsupported<int>("ReplacePlaceHolderWithCef");
  }
  virtual int ReplacePlaceHolderWithOLEObject(const wchar_t*, int, int, int, int, int, int) {
    return Unsupported<int>("ReplacePlaceHolderWithOLEObject");
  }
  virtual int ReplacePlaceHolderWith3DResource(const wchar_t*, const wchar_t*, int, int, const wchar_t*) {
    return Unsupported<int>("ReplacePlaceHolderWith3DResource");
  }
  virtual int ReplacePlaceHolderWithVRPanoramaVideo(const wchar_t*, const wchar_t*, const wchar_t*, int, int,
                                                    const wchar_t*) {
    return Unsupported<int>("ReplacePlaceHolderWithVRPanoramaVideo");
  }
  virtual int ReplacePlaceHolderWithVRPanoramaImage(const wchar_t*, const wchar_t*, const wchar_t*, int, int,
                                                    const wchar_t*) {
    return Unsupported<int>("ReplacePlaceHolderWithVRPanoramaImage");
  }
  virtual int ReplacePlaceHolderWithLab(const wchar_t*, const wchar_t*, int, int, const wchar_t*) {
    return Unsupported<int>("ReplacePlaceHolderWithLab");
  }
  virtual int ReplacePlaceHolderWithVRCase(const wchar_t*, const wchar_t*, const wchar_t*, const wchar_t*,
                                           const wchar_t*, int, int) {
    return Unsupported<int>("ReplacePlaceHolderWithVRCase");
  }
  virtual bool InsertHyperlinkPicture(const wchar_t*, const wchar_t*, const wchar_t*, int, int, int, int, int) {
    return Unsupported<bool>("InsertHyperlinkPicture");
  }
  virtual int SetSlideBackgroundPicture(const wchar_t*, PowerPoint::_Slide, int /*applyToAll*/) {
    return Unsupported<int>("SetSlideBackgroundPicture");
  }
  virtual bool SetSlideRangeBackgroundPicture(const wchar_t*, PowerPoint::SlideRange, const wchar_t*, int,
                                              bool /*detach*/) {
    return Unsupported<bool>("SetSlideRangeBackgroundPicture");
  }
  virtual int InsertBackground(const wchar_t*, int /*applyToAll*/) { return Unsupported<int>("InsertBackground"); }
  virtual bool SetSlideRangeBackgroundColor(uint32_t, PowerPoint::SlideRange, const wchar_t*, int, bool /*detach*/) {
    return Unsupported<bool>("SetSlideRangeBackgroundColor");
  }
  virtual int ReplacePlaceHolderWithBackground(const wchar_t*, int, int, int) {
    return Unsupported<int>("ReplacePlaceHolderWithBackground");
  }
  virtual int ExportPresentationAsJpeg(PowerPoint::_Presentation, const wchar_t*) {
    return Unsupported<int>("ExportPresentationAsJpeg");
  }
  virtual int ExportToImages(const wchar_t* /*presentationPath*/, const wchar_t* /*folder*/, const wchar_t* /*ext*/,
                             const std::atomic<bool>* /*cancel*/, int* /*count*/, int /*first*/, int /*last*/,
                             int /*known*/, int /*width*/, int /*height*/) {
    return Unsupported<int>("ExportToImages");
  }
  virtual int ExportToImages(const wchar_t* /*folder*/, const wchar_t* /*ext*/, int, int, int, int,
                             const std::atomic<bool>* /*cancel*/) {
    return Unsupported<int>("ExportToImages");
  }
  virtual int ExportSlideBackgroundPicture(const wchar_t*, const wchar_t*, PowerPoint::_Slide) {
    return Unsupported<int>("ExportSlideBackgroundPicture");
  }
  virtual int ExportBackgroundFromFile(const wchar_t*, const wchar_t*, const wchar_t*, int) {
    return Unsupported<int>("ExportBackgroundFromFile");
  }
  virtual bool ExportSlideBackground(const wchar_t*, const wchar_t*, int) {
    return Unsupported<bool>("ExportSlideBackground");
  }
  virtual int ExportSlideDesignBackground(const wchar_t*, const wchar_t*, int*, int, PowerPoint::_Slide) {
    return Unsupported<int>("ExportSlideDesignBackground");
  }
  virtual int ExportShapeAsPicture(const wchar_t*, int, int, float*, float*, float /*position*/[2]) {
    return Unsupported<int>("ExportShapeAsPicture");
  }
  virtual int PackAllResource(HWND, PackJob*, const wchar_t*) { return Unsupported<int>("PackAllResource"); }
  virtual int UnPackAllResource(HWND, PackJob*, const wchar_t*) { return Unsupported<int>("UnPackAllResource"); }
  // The task's stop request (a cancelled counted task) is read before each slide.
  virtual int CheckPPTHasAssets(util::ThreadTask*) { return Unsupported<int>("CheckPPTHasAssets"); }
  virtual int GetSlideCount() { return Unsupported<int>("GetSlideCount"); }
  virtual std::wstring GetPresentationName(std::wstring& name) {
    name.clear();
    return Unsupported<std::wstring>("GetPresentationName");
  }
  virtual bool GetSlideTitles(std::vector<std::wstring>*, const wchar_t* /*prefix*/) {
    return Unsupported<bool>("GetSlideTitles");
  }
  virtual IntPair MapSlidePointToScreen(float, float) { return Unsupported<IntPair>("MapSlidePointToScreen"); }
  virtual void SlideFractionToShowPixels(float& /*x*/, float& /*y*/) { LogUnsupported("SlideFractionToShowPixels"); }
  virtual FloatPair ScreenToSlidePoint(int, int) { return Unsupported<FloatPair>("ScreenToSlidePoint"); }
  virtual FloatPair ShowPixelsToSlideFraction(int, int, bool /*plain*/) {
    return Unsupported<FloatPair>("ShowPixelsToSlideFraction");
  }
  virtual FloatPair PointToAreaFraction(float x, float y, int top, int left, int width, int height);
  virtual int SetPenColor(uint32_t) { return Unsupported<int>("SetPenColor"); }
  virtual int DrawSlideShowLine(float, float, float, float) { return Unsupported<int>("DrawSlideShowLine"); }
  virtual int EraseSlideShowDrawing() { return Unsupported<int>("EraseSlideShowDrawing"); }
  virtual bool AdviseEventSink() { return Unsupported<bool>("AdviseEventSink"); }
  virtual PowerPoint::DocumentWindow GetActiveDocumentWindow() {
    return Unsupported<PowerPoint::DocumentWindow>("GetActiveDocumentWindow");
  }
  virtual int PlayShownSlideVideo(int /*index*/) { return Unsupported<int>("PlayShownSlideVideo"); }
  virtual int StopShownSlideVideo(int) { return Unsupported<int>("StopShownSlideVideo"); }
  virtual int PauseShownSlideVideo(int) { return Unsupported<int>("PauseShownSlideVideo"); }
  virtual int NotifyVRMediaStart(int) { return 1; }
  virtual int PlayShownSlideMediaPlayer(int) { return Unsupported<int>("PlayShownSlideMediaPlayer"); }
  virtual int NotifyVRMediaStop(int) { return 1; }
  virtual int StopShownSlideMediaPlayer(int) { return Unsupported<int>("StopShownSlideMediaPlayer"); }
  virtual int ObtainVideoListByMode(std::vector<float>* rects, int* slideIndex, bool current);
  virtual int ObtainVideoList(std::vector<float>*, int*) { return Unsupported<int>("ObtainVideoList"); }
  virtual int ObtainVideoListOfOrigin(std::vector<float>*, int*) { return Unsupported<int>("ObtainVideoListOfOrigin"); }
  virtual int ObtainHyperlinkList(std::vector<float>*, int*) { return Unsupported<int>("ObtainHyperlinkList"); }
  virtual int OpenShownSlideHyperlink(int) { return Unsupported<int>("OpenShownSlideHyperlink"); }
  virtual int GetShownSlideNotes(std::wstring*, int*) { return Unsupported<int>("GetShownSlideNotes"); }
  virtual int GetWebControlUrls(std::vector<std::pair<int, std::wstring>>*) {
    return Unsupported<int>("GetWebControlUrls");
  }
  virtual int GetWordCards(std::vector<std::pair<std::wstring, std::wstring>>*) {
    return Unsupported<int>("GetWordCards");
  }
  virtual bool SlideHasWebControl(int) { return Unsupported<bool>("SlideHasWebControl"); }
  virtual int ListSlideObjects(int, CByteStream*) { return Unsupported<int>("ListSlideObjects"); }
  virtual int NotifyShowSlideToWebControls(int) { return Unsupported<int>("NotifyShowSlideToWebControls"); }
  virtual int SendEventToCef(const wchar_t*, const wchar_t*) { return Unsupported<int>("SendEventToCef"); }
  virtual int RestartDeadApplication() { return Unsupported<int>("RestartDeadApplication"); }
  virtual int ShowHiddenShape() { return Unsupported<int>("ShowHiddenShape"); }
  virtual std::wstring GetShownSlideMarkerText(int*) { return Unsupported<std::wstring>("GetShownSlideMarkerText"); }
  // 1 when a running monitor was ended, else 0.
  virtual int StopMonitorThread() { return Unsupported<int>("StopMonitorThread"); }
  virtual std::wstring GetLastErrorText() { return m_strLastError; }
  virtual int GetApplicationHwnd() { return Unsupported<int>("GetApplicationHwnd"); }
  virtual bool DeleteSelectedSlides() { return Unsupported<bool>("DeleteSelectedSlides"); }
  virtual int LinkWordOnCurrentSlide(const wchar_t*) { return Unsupported<int>("LinkWordOnCurrentSlide"); }
  virtual int BringToForeground();
  virtual int CountOpenPresentations() { return Unsupported<int>("CountOpenPresentations", -1); }
  virtual int ResumeFlashAtStoredFrame(int) { return Unsupported<int>("ResumeFlashAtStoredFrame"); }
  virtual bool GetSlideSize(int& width, int& height) {
    width = height = 0;
    return Unsupported<bool>("GetSlideSize");
  }
  virtual int GetCurrentShowPosition() { return Unsupported<int>("GetCurrentShowPosition", -1); }
  virtual int RepairVideoSizeChanged() { return Unsupported<int>("RepairVideoSizeChanged"); }
  virtual int GetHyperlinkShapeBounds(int, std::vector<float>*) { return Unsupported<int>("GetHyperlinkShapeBounds"); }
  virtual void TestLogShapeID() { LogUnsupported("TestLogShapeID"); }
  virtual int ActivateWindowPane(int) { return Unsupported<int>("ActivateWindowPane"); }
  virtual PowerPoint::_Presentation FindPresentationByGuid(bool) {
    return Unsupported<PowerPoint::_Presentation>("FindPresentationByGuid");
  }
  virtual PowerPoint::_Presentation GetActivePresentation() {
    return Unsupported<PowerPoint::_Presentation>("GetActivePresentation");
  }
  virtual PowerPoint::_Presentation GetFirstPresentation() {
    return Unsupported<PowerPoint::_Presentation>("GetFirstPresentation");
  }
  virtual PowerPoint::Slides GetSlides() { return Unsupported<PowerPoint::Slides>("GetSlides"); }
  virtual PowerPoint::_Slide GetSlide(int) { return Unsupported<PowerPoint::_Slide>("GetSlide"); }
  virtual PowerPoint::_Slide FindSlideById(int) { return Unsupported<PowerPoint::_Slide>("FindSlideById"); }
  virtual PowerPoint::Selection GetSelection() { return Unsupported<PowerPoint::Selection>("GetSelection"); }
  virtual PowerPoint::_Slide GetCurrentSlide() { return Unsupported<PowerPoint::_Slide>("GetCurrentSlide"); }
  virtual int GetCurrentSlideResource(std::wstring*, int*, bool*) {
    return Unsupported<int>("GetCurrentSlideResource");
  }
  virtual bool DeleteInkAnnotations(PowerPoint::_Slide) { return Unsupported<bool>("DeleteInkAnnotations"); }
  virtual bool SlideHasControlNamed(PowerPoint::_Slide, std::vector<std::wstring>) {
    return Unsupported<bool>("SlideHasControlNamed");
  }
  virtual bool DeleteAllShapes(PowerPoint::_Slide) { return Unsupported<bool>("DeleteAllShapes"); }
  virtual bool DeleteShapeById(PowerPoint::_Slide, int) { return Unsupported<bool>("DeleteShapeById"); }
  virtual bool DeleteShape(int /*slideId*/, int /*shapeId*/) { return Unsupported<bool>("DeleteShape"); }
  virtual void RemoveGuidTag(PowerPoint::_Presentation) { LogUnsupported("RemoveGuidTag"); }
  virtual void StorePlayFirstSlideVideos() { LogUnsupported("StorePlayFirstSlideVideos"); }

 protected:
  static void LogUnsupported(const char* operation);
  template <class T>
  static T Unsupported(const char* operation, T failure = T{}) {
    LogUnsupported(operation);
    return failure;
  }

  PowerPoint::_Application m_spApplication;
  IDispatchPtr m_pEventSink;
  std::wstring m_strLastError;
};
