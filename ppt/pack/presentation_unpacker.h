// Turning a presentation pack back into a presentation that works here.
//
// The pack is extracted by the zip helper into the cloud cache's PPTTemp
// folder named after the pack's MD5 (the helper refuses hostile packs and
// leaves that folder as it was), the presentation inside is opened without a
// window, every resource shape is relinked to its copy in that folder by the
// pack's rules, and the result is saved there as .pptx and closed. A
// presentation of that folder that is open already is never extracted over.
// Runs on the unpack worker's thread holding the call lock.
#pragma once

#include <string>

#include "platform/pptcom/object_model.h"
#include "platform/win/win_types.h"
#include "ppt/pack/pack_job.h"
#include "ppt/pack/pack_plan.h"
#include "ppt/pack/pack_results.h"

class CPPTComController;

class CPresentationUnpacker {
 public:
  CPresentationUnpacker(PowerPoint::_Application application, HWND notify, PackJob& job, std::wstring packPath);
  // Closes the opened presentation on every way out, a host error included.
  int Run();

 private:
  int Unpack();
  bool IsOpenAlready(PowerPoint::Presentations& presentations) const;
  void RelinkSlide(PowerPoint::_Slide& slide, int number, CPackPlan& plan);
  void Relink(PowerPoint::Shape& shape, const SPackedResource& resource, int number);
  int Save();

  PowerPoint::_Application m_application;
  HWND m_notify;
  PackJob& m_job;
  std::wstring m_packPath;
  std::wstring m_folder;
  std::wstring m_presentationPath;
  PowerPoint::_Presentation m_presentation;
};
