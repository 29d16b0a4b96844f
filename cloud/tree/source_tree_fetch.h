// Fetches the category tree of one resource browser: the 3D categories from
// the platform's 3D classification, or the classify or material tree of the
// outside content source from its own service. An accepted answer is built
// into the window's tree (which, like the builders, keeps its root and adds
// to it); a failed or refused one leaves the tree as it was and is logged.
//
// The fetch belongs to the window and its tree, on the user-interface thread;
// destroying it drops a reply still to come. The tree must outlive the fetch.
#pragma once

#include <functional>
#include <string>

#include "cloud/tree/tree_request.h"

class C3DCategoryTree;
class CVexaCategoryTree;

enum class EContentSourceTree { kClassify, kMaterial };

class CSourceTreeFetch {
 public:
  using Done = std::function<void(bool built)>;

  explicit CSourceTreeFetch(C3DCategoryTree& tree);
  CSourceTreeFetch(CVexaCategoryTree& tree, EContentSourceTree which);

  // done(true) once the answer was built into the tree; done(false) when it
  // could not be asked for, failed or was refused.
  void Start(Done done);

 private:
  using Build = std::function<bool(const std::string& answer)>;

  CSourceTreeFetch(std::wstring what, CTreeRequest::Sender sender, Build build);
  void OnAnswer(const std::string* answer);

  CTreeRequest m_request;
  std::wstring m_what;
  CTreeRequest::Sender m_sender;
  Build m_build;
  Done m_done;
};
