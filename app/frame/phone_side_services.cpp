#include "app/frame/phone_side_services.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/services/frame_services.h"
#include "app/services/show_services.h"
#include "classroom/plugin/kyr_check.h"
#include "classroom/toolbar/animated_image_player.h"
#include "classroom/toolbar/screen_instrument_ui.h"
#include "core/events/event_delegate.h"
#include "platform/win/message_queue.h"
#include "remote/info/ppt_info_sender.h"
#include "remote/interact/mobile_interact_class.h"
#include "remote/jobs/ppt_pack.h"
#include "remote/jobs/slide_image_exporter.h"
#include "remote/processor/packet_processor.h"
#include "remote/processor/phone_neighbours.h"
#include "remote/users/mobile_contrl_oper.h"
#include "remote/users/mobile_oper_state.h"

namespace {

class CPhoneInfoSenderService : public IPPTInfoSender {
 public:
  // A control result's list comes with its count first, which is the value the phones get before the floats.
  void SetVideoList(const std::vector<float>& videos) override {
    Sender().SendVideoRectsToAllUsers(static_cast<int>(videos.size()), videos);
  }
  void UpdateVideoList(const std::vector<float>& links) override {
    Sender().SendHyperlinkRectsToAllUsers(static_cast<int>(links.size()), links);
  }
  void SetPageText(int number, const std::wstring& text) override { Sender().SendSlideNotesToAllUsers(number, text); }
  void RequestSync() override { Sender().RequestSync(); }
  bool PhonesFollowShow() override { return Sender().HasConnectedPhone(); }
  void SendPlayStateToAllUsers(int slide) override { Sender().SendPlayStateToAllUsers(slide); }
  // A phone asked during the show for the slides again; the show's end is when to look.
  bool PlayPendingAndStateKnown() override { return Sender().phoneSynced != 0 && Sender().answeredInShow != 0; }
  void ClearPlayFlags() override { Sender().answeredInShow = 0; }

 private:
  static CPPTInfoSender& Sender() { return *GetPPTInfoSender(); }
};

// At a show's end no phone holds a tool of it any more, and the phones' tool
// state starts from nothing at the next.
class CPhoneToolStateService : public IMobileControlState {
 public:
  void SetControlClosed() override {
    for (int type : {kControlCapturePen, kControlSpotlight, kControlPhonePen}) {
      CMobileContrlOper::GetInstance()->ReleaseControl(type);
    }
  }
  void ClearShowFlags() override {
    CMobileInteractClass::GetInstance()->ClearShowFlags();
    CMobileOperState::GetInstance()->SetOperState(0);
  }
  void ResetToolStates() override { CPacketProcessor::GetInstance()->ResetToolStates(); }
};

class CFramePhoneClassroom : public IPhoneClassroom {
 public:
  explicit CFramePhoneClassroom(const std::atomic<int>& openPending) : m_openPending(openPending) {}
  bool IsPresentationOpening() override { return m_openPending.load() != 0; }
  bool IsImageCtrlFloatVisible() override { return ImageCtrlDialogManagerSlot::Get().IsImageCtrlDialogShown(); }
  bool HasScreenToolbar() override { return ScreenInstrumentUISlot::Get().Exists(); }
  // The tool bar's subject-tool view hands its keys to the phones' catalogue as it lists them.
  std::vector<std::wstring> SubjectToolViewKeys() override {
    return CPacketProcessor::GetInstance()->SubjectTools().CurrentSubjectTools();
  }
  bool PostToScreenToolbar(UINT message, WPARAM wParam, LPARAM lParam) override {
    const HWND bar = CScreenInstrumentUI::CurrentWindow();
    return bar != nullptr && ::PostMessage(bar, message, wParam, lParam);
  }
  void RunAnimatedImagePlayer(const std::wstring& argument) override { ::RunAnimatedImagePlayer(argument); }
  bool IsKyrPresent() override { return GetKyrCheck()->IsPresent(); }
  std::wstring GetKyrToolMetadataPath() override { return KyrPlayerSlot::Get().GetToolMetadataPath(); }

 private:
  const std::atomic<int>& m_openPending;
};

// The exports still waiting for their result; a result for an owner that is gone is dropped.
struct SPendingExports {
  std::vector<uint32_t> ids;
  bool ownerAlive = true;
};

class CExportCompletion : public CEventDelegateBase {
 public:
  CExportCompletion(std::shared_ptr<SPendingExports> pending, ISlideImageExporter::Completion completion)
      : CEventDelegateBase(pending.get()), m_pending(std::move(pending)), m_completion(std::move(completion)) {}
  CEventDelegateBase* Copy() const override { return new CExportCompletion(*this); }
  bool Invoke(void* argument) override {
    const auto& result = *static_cast<const CSlideImageResult*>(argument);
    if (!m_pending->ownerAlive) return true;
    std::erase(m_pending->ids, result.id);
    if (m_completion) m_completion(result.file, result.folder, result.status != kSlideImagesExported);
    return true;
  }

 private:
  std::shared_ptr<SPendingExports> m_pending;
  ISlideImageExporter::Completion m_completion;
};

class CSlideImageJobs : public ISlideImageExporter {
 public:
  ~CSlideImageJobs() override {
    m_pending->ownerAlive = false;
    for (uint32_t id : m_pending->ids) CSlideImageExporter::GetInstance()->CancelJob(id);
  }
  uint32_t AddJob(const std::wstring& path, const std::wstring& format, Completion completion) override {
    const CExportCompletion delegate(m_pending, std::move(completion));
    const uint32_t id = CSlideImageExporter::GetInstance()->AddJob(path, 0, 0, delegate, -1, -1, false, format);
    if (id != 0) m_pending->ids.push_back(id);
    return id;
  }
  void CancelJob(uint32_t id) override {
    if (std::erase(m_pending->ids, id) == 0) return;  // not ours, or already reported
    CSlideImageExporter::GetInstance()->CancelJob(id);
  }

 private:
  std::shared_ptr<SPendingExports> m_pending = std::make_shared<SPendingExports>();
};

// Fills an empty slot and tells whether it did.
template <typename Slot, typename Service>
bool FillIfEmpty(Service* service) {
  if (Slot::IsInstalled()) return false;
  Slot::Install(service);
  return true;
}

template <typename Slot>
void Forget(IFrameWindowListener* listener) {
  listener->SetMainWindow(nullptr);
  Slot::Install(nullptr);
}

}  // namespace

struct CPhoneSideServices::SServices {
  CPhoneInfoSenderService infoSender;
  CSlideImageJobs slideImageJobs;
  CPhoneToolStateService toolState;
  bool ownExporter = false;
  bool ownPack = false;
  bool ownInfoSender = false;
  bool ownSlideImageJobs = false;
  bool ownToolState = false;
};

CPhoneSideServices::CPhoneSideServices(const std::atomic<int>& openPending)
    : m_services(std::make_unique<SServices>()), m_openPending(openPending) {}

CPhoneSideServices::~CPhoneSideServices() {
  SServices& own = *m_services;
  PhoneClassroom::Install(nullptr);
  if (own.ownExporter) Forget<SlideImageExporterSlot>(CSlideImageExporter::GetInstance());
  if (own.ownPack) Forget<PPTPackSlot>(CPPTPack::GetInstance());
  if (own.ownInfoSender) PPTInfoSenderSlot::Install(nullptr);
  if (own.ownSlideImageJobs) SlideImageExporterJobsSlot::Install(nullptr);
  if (own.ownToolState) MobileControlStateSlot::Install(nullptr);
}

void CPhoneSideServices::InstallWhereEmpty() {
  SServices& own = *m_services;
  own.ownExporter = FillIfEmpty<SlideImageExporterSlot>(CSlideImageExporter::GetInstance());
  own.ownPack = FillIfEmpty<PPTPackSlot>(CPPTPack::GetInstance());
  own.ownInfoSender = FillIfEmpty<PPTInfoSenderSlot>(&own.infoSender);
  own.ownSlideImageJobs = FillIfEmpty<SlideImageExporterJobsSlot>(&own.slideImageJobs);
  own.ownToolState = FillIfEmpty<MobileControlStateSlot>(&own.toolState);
  PhoneClassroom::Install(std::make_shared<CFramePhoneClassroom>(m_openPending));
}
