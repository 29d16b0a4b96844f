// Fetches the chapters of a course path's teaching material and makes them
// the program's chapter tree: the teaching material of the path first (which
// becomes the current one, BookGuid included), then its chapters. Once the
// chapters are accepted, the new tree is installed, the path becomes the
// category tree's selection, both caches (Setting\Category.dat and
// Setting\Chapter.dat) are written, and the chosen chapter is made current,
// which announces it as event 1001.
//
// A failed or refused answer ends the fetch and is logged; the installed
// chapter tree, its cache and the current chapter stay as they were. The
// fetch lives on the user-interface thread; destroying it drops the reply of
// a request still out.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cloud/tree/category_tree_fetch.h"
#include "cloud/tree/tree_request.h"

class CChapterTree;

class CChapterTreeFetch {
 public:
  using Done = std::function<void(bool installed)>;

  // chapter: the chapter to make current; empty keeps the current chapter
  // when the new tree has it.
  void Start(const SCoursePath& path, const std::wstring& chapter, Done done);

 private:
  void OnMaterialAnswer(const std::string* answer);
  void OnChaptersAnswer(const std::string* answer);
  void Install(std::unique_ptr<CChapterTree> tree);
  void Finish(bool installed, const wchar_t* why);

  SCoursePath m_path;
  std::wstring m_chapter;
  Done m_done;
  CTreeRequest m_material{L"teaching material"};
  CTreeRequest m_chapters{L"chapters"};
};
