#include "cloud/tree/source_tree_fetch.h"

#include "cloud/cloud_request.h"
#include "cloud/tree/content_source_request.h"
#include "cloud/tree/three_d_category_tree.h"
#include "cloud/tree/vexa_category_tree.h"
#include "cloud/url/platform_urls.h"
#include "core/log/log.h"

namespace {

// The 3D windows ask the whole public classification at once.
constexpr int32_t k3DCategoryCount = 200;

CTreeRequest::Sender ContentSourceSender(std::wstring path) {
  return [path = std::move(path)](const CHttpDelegateBase& completion, void* listener) {
    return ZVCloudVexaDownload(completion, listener, path, true);
  };
}

}  // namespace

CSourceTreeFetch::CSourceTreeFetch(std::wstring what, CTreeRequest::Sender sender, Build build)
    : m_request(what), m_what(std::move(what)), m_sender(std::move(sender)), m_build(std::move(build)) {}

CSourceTreeFetch::CSourceTreeFetch(C3DCategoryTree& tree)
    : CSourceTreeFetch(
          L"3D categories",
          [](const CHttpDelegateBase& completion, void* listener) {
            return ZVCloudDownload(BuildPFCategoryDataSearchUrl(L"", 0, k3DCategoryCount), completion, listener,
                                   true);
          },
          [&tree](const std::string& answer) {
            return Parse3DCategoryAnswer(answer.data(), static_cast<int>(answer.size()), &tree);
          }) {}

CSourceTreeFetch::CSourceTreeFetch(CVexaCategoryTree& tree, EContentSourceTree which)
    : CSourceTreeFetch(
          which == EContentSourceTree::kClassify ? L"content-source classify tree" : L"content-source material tree",
          ContentSourceSender(which == EContentSourceTree::kClassify ? GetVexaClassifyIndexPath()
                                                                     : GetVexaMaterialIndexPath()),
          [&tree, which](const std::string& answer) {
            return which == EContentSourceTree::kClassify ? tree.BuildClassifyTree(answer)
                                                          : tree.BuildMaterialTree(answer);
          }) {}

void CSourceTreeFetch::Start(Done done) {
  m_done = std::move(done);
  if (!m_request.Send(m_sender, [this](const std::string* answer) { OnAnswer(answer); })) {
    Done finished = std::move(m_done);
    finished(false);
  }
}

void CSourceTreeFetch::OnAnswer(const std::string* answer) {
  const bool built = answer != nullptr && m_build(*answer);
  if (answer != nullptr && !built) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated, L"%s: the answer was not accepted", m_what.c_str());
  }
  Done finished = std::move(m_done);
  if (finished) {
    finished(built);
  }
}
