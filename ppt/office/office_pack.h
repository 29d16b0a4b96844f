// Packs and unpacks of the office host. The office keeps each resource's tag
// in the description of a picture shape ("WORDCARD", "[VR]", "[FLASH]",
// "[3D]", "[CEF]" followed by the resource); the layout of the pack, where
// each copy lies, and the file work are the pack's shared rules (ppt/pack),
// so a pack of either host reads on the other. Both run on the pack queue's
// worker threads inside the controller's call guard, which holds the call
// lock for the whole run; progress reaches the queue's window by message 1725.
#pragma once

#include <string>

#include "platform/win/win_types.h"
#include "ppt/pack/pack_job.h"
#include "ppt/pack/pack_plan.h"
#include "unowrap/uno_documents.h"

// The five description tags and the resource kind each names.
struct SOfficePackTag {
  const wchar_t* prefix;
  EPackKind kind;
  const wchar_t* packLine;
  const wchar_t* unpackLine;
};

// Writes the pack of the program's document. The teacher's document is saved
// in its own file and never moves; the pack's copy is saved as a copy.
class COfficePacker {
 public:
  COfficePacker(UNO::IUNOUIDocument* document, HWND notify, PackJob& job, std::wstring presentationPath);
  int Run();

 private:
  bool CopySlide(UNO::IDrawPage* slide, int number, CPackPlan& plan);
  int SaveAndZip();

  UNO::IUNOUIDocument* m_document;
  HWND m_notify;
  PackJob& m_job;
  std::wstring m_path;
  SPackPathParts m_parts;
  std::wstring m_packFolder;
};

// Extracts a pack, relinks every tag to its copy in the extracted folder and
// saves the presentation there as .pptx. The presentation is opened without a
// window and closed on every way out; a cancelled unpack closes it unsaved.
class COfficeUnpacker {
 public:
  COfficeUnpacker(UNO::IUNODocuments* documents, UNO::IUNOUIDocument* current, HWND notify, PackJob& job,
                  std::wstring packPath);
  int Run();

 private:
  void RelinkSlide(UNO::IDrawPage* slide, int number, CPackPlan& plan);
  void Relink(UNO::IShape* shape, const SPackedResource& resource);

  UNO::IUNODocuments* m_documents;
  UNO::IUNOUIDocument* m_current;
  HWND m_notify;
  PackJob& m_job;
  std::wstring m_packPath;
  std::wstring m_folder;
};
