// The office controller's packs and unpacks, through the office host's packer
// and unpacker under the call guard.
#include "core/log/log.h"
#include "ppt/office/office_pack.h"
#include "ppt/office/ppt_red_erezad_controller.h"
#include "ppt/pack/pack_results.h"

// Null arguments are turned away before the guard with the same code a failure inside it gives, so
// the caller has one host error to handle. The start is logged first, so rejected calls show in
// the log too.
int CPPTRedErezadController::PackAllResource(HWND notify, PackJob* job, const wchar_t* presentationPath) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"PackAllResource Start");
  if (job == nullptr || presentationPath == nullptr) return kPackHostError;
  return Guarded<int>(kPackHostError, [&] {
    return COfficePacker(GetDocument(0), notify, *job, presentationPath).Run();
  });
}

// Gives each missing piece its own result: no application, no document list, and the host error
// for null arguments or a failure while unpacking. These tests run before the guard is entered.
int CPPTRedErezadController::UnPackAllResource(HWND notify, PackJob* job, const wchar_t* packPath) {
  WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"UnPackAllResource Start");
  if (job == nullptr || packPath == nullptr) return kUnpackHostError;
  SOfficeState& state = OfficeState();
  if (state.application == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"UnPackAllResource Application Get Failed");
    return kUnpackNoApplication;
  }
  UNO::IUNODocuments* documents = state.application->GetDocuments();
  if (documents == nullptr) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"UnPackAllResource IUNODocuments Get Failed");
    return kUnpackNoPresentations;
  }
  return Guarded<int>(kUnpackHostError, [&] {
    // The unpacker lives for this one statement, so the result of Run is all that remains of it.
    return COfficeUnpacker(documents, GetDocument(0), notify, *job, packPath).Run();
  });
}
