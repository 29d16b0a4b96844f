// Makes the process-wide category tree hold one course path, fetching from the
// platform only what it lacks, and keeps Setting\Category.dat up to date.
//
// A tree without phases is first read from the cache; when the cache is
// missing, corrupt or of an older version, the root relations are fetched:
// the school source ("K12") and, with the content source switched on, the
// content source ("Vexa") too, both at once, and built together once both are
// accepted. Then the walk goes down the path one level at a time, as far as
// the path goes: the grade's subjects when the grade has none, the subject's
// editions when the subject has none, each level asked at most once per walk.
// A tree that lacks a node of the path altogether may be out of date (a cache
// of an earlier year): its roots are fetched again, once.
// A walk that reaches the whole path writes what it fetched to the cache.
//
// A failed or refused answer ends the walk: the tree and the cache keep what
// they had (levels accepted before it stay in memory, as they are correct,
// but the cache is not written), and the failure is logged. The fetch lives on the user-interface thread;
// destroying it drops the reply of a request still out.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "cloud/tree/tree_request.h"

class CCategoryNode;

// Phase, grade, subject, edition, sub-edition codes; an empty code ends the
// path. contentSource: the path belongs to the outside course source.
struct SCoursePath {
  bool contentSource = false;
  std::wstring phase;
  std::wstring grade;
  std::wstring subject;
  std::wstring edition;
  std::wstring subEdition;
};

class CCategoryTreeFetch {
 public:
  using Done = std::function<void(bool found)>;

  explicit CCategoryTreeFetch(bool withContentSource);

  // done(true) once the tree holds the whole path; done(false) when a request
  // failed or was refused, or the platform does not know the path.
  void Start(const SCoursePath& path, Done done);

 private:
  void Continue();
  void RequestRoots();
  void OnRootAnswer(std::optional<std::string>& slot, const std::string* answer);
  void BuildRoots();
  // Asks for the level below grade (subject empty) or below subject.
  void RequestLevel(const std::wstring& grade, const std::wstring& subject);
  void OnLevelAnswer(const std::wstring& subject, const std::string* answer);
  void Finish(bool found, const wchar_t* why);

  bool m_withContentSource;
  SCoursePath m_path;
  Done m_done;
  bool m_cacheTried = false;
  bool m_rootsAsked = false;
  bool m_changed = false;
  int m_rootAnswersDue = 0;
  std::optional<std::string> m_schoolAnswer;
  std::optional<std::string> m_contentSourceAnswer;
  std::set<std::wstring> m_levelsAsked;
  CTreeRequest m_schoolRoot{L"category relations (school source)"};
  CTreeRequest m_contentSourceRoot{L"category relations (content source)"};
  CTreeRequest m_level{L"category relations level"};
};
