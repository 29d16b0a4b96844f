// The automation host's controller packs and unpacks through the pack's
// writer and reader.
#include "core/log/log.h"
#include "ppt/controller/ppt_shared_state.h"
#include "ppt/com/ppt_com_controller.h"
#include "ppt/pack/presentation_packer.h"
#include "ppt/pack/presentation_unpacker.h"

int CPPTComController::PackAllResource(HWND notify, PackJob* job, const wchar_t* presentationPath) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PackAllResource Start");
  if (job == nullptr || presentationPath == nullptr) return kPackHostError;
  return Guarded<int>(kPackHostError, [&] { return CPresentationPacker(*this, notify, *job, presentationPath).Run(); });
}

int CPPTComController::UnPackAllResource(HWND notify, PackJob* job, const wchar_t* packPath) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"UnPackAllResource Start");
  if (job == nullptr || packPath == nullptr) return kUnpackHostError;
  std::lock_guard<std::recursive_mutex> held(g_csPPTController);
  return CPresentationUnpacker(m_spApplication, notify, *job, packPath).Run();
}
