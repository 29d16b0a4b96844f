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

class CPPTComController;

// Results of PackAllResource.
enum EPackResult : int {
  kPackWritten = -1,
  kPackHostError = 0,
  kPackBadPath = 1,
  kPackNoSlides = 6,
  kPackZipFailed = 7,
  kPackSaveFailed = 9,
  kPackFinal = 10,
  kPackUnreadable = 50,
  kPackCancelled = 100,
};

// Pause before each slide of both passes; the host needs it between slides.
inline constexpr DWORD kPackSlidePauseMs = 100;

// The default pack path without its extension: text 141014 with its three
// "%s" filled by the drive, the folder and the base name; a text without
// exactly those three places gives the three joined.
std::wstring DefaultPackPath(const std::wstring& text, const SPackPathParts& presentation);

class CPresentationPacker {
 public:
  CPresentationPacker(CPPTComController& controller, HWND notify, PackJob& job, std::wstring presentationPath);
  int Run();

 private:
  void CheckSlide(PowerPoint::_Slide& slide, int number, CPackPlan& plan);
  void CheckFile(const std::wstring& path, const std::wstring& reported, bool mustExist);
  // false once a copy failed (result 50).
  bool CopySlide(PowerPoint::_Slide& slide, int number, CPackPlan& plan);
  bool CopyResource(const SPackedResource& resource, int number);
  bool CopyFile(const std::wstring& source, const std::wstring& entry);
  bool Fail(const std::wstring& path);
  int SaveAndZip();

  CPPTComController& m_controller;
  HWND m_notify;
  PackJob& m_job;
  std::wstring m_path;
  SPackPathParts m_parts;
  std::wstring m_packFolder;
  std::wstring m_defaultPackPath;
};

// The first "*.apk" file in the folder of the VR file, in sorted order; empty without one.
std::wstring FindPackageBeside(const std::wstring& file);
