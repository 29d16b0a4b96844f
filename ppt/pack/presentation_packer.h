// Writing a presentation pack from the program's open presentation.
//
// A check pass first makes sure every local resource of the slides marked as
// classroom plug-in slides can be read, then a copy pass copies each resource
// shape's files into the pack folder (below the cloud cache's PPTTemp, named
// after the presentation file's CRC-32) by the pack's rules, a copy of the
// presentation is saved there as .pptx, and the zip helper packs the folder.
// The teacher's document is saved in place in its own format and never moves.
// Runs on the pack worker's thread inside the controller's call guard; the
// job's m_bCancel is read before each slide and before the final steps.
#pragma once

#include <string>

#include "platform/pptcom/object_model.h"
#include "platform/win/win_types.h"
#include "ppt/pack/pack_format.h"
#include "ppt/pack/pack_job.h"
#include "ppt/pack/pack_plan.h"
#include "ppt/pack/pack_results.h"

class CPPTComController;

class CPresentationPacker {
 public:
  CPresentationPacker(CPPTComController& controller, HWND notify, PackJob& job, std::wstring presentationPath);
  int Run();

 private:
  void CheckSlide(PowerPoint::_Slide& slide, int number, CPackPlan& plan);
  void CheckFile(const std::wstring& path, const std::wstring& reported, bool mustExist);
  // false once a copy failed (result 50).
  bool CopySlide(PowerPoint::_Slide& slide, int number, CPackPlan& plan);
  int SaveAndZip();

  CPPTComController& m_controller;
  HWND m_notify;
  PackJob& m_job;
  std::wstring m_path;
  SPackPathParts m_parts;
  std::wstring m_packFolder;
};
