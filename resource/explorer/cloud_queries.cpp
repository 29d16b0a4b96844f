#include "resource/explorer/cloud_queries.h"

#include <algorithm>
#include <iterator>

#include "cloud/decode/courseware_list_decoders.h"
#include "cloud/decode/resource_list_decoders.h"
#include "cloud/url/resource_query_urls.h"

namespace {

const SCloudQuery kQueries[] = {
    {1, BuildCoursewareQueryUrl, ParseCoursewareList, 177004},
    {2, BuildVideoQueryUrl, ParseVideoList, 177018},
    {3, BuildImageQueryUrl, ParseImageList, 177019},
    {4, BuildFlashQueryUrl, ParseFlashList, 177020},
    {5, BuildVolumeQueryUrl, ParseVolumeList, 177021},
    {6, BuildQuestionQueryUrl, ParseQuestionList, 177006},
    {7, BuildCoursewareObjectQueryUrl, ParseCoursewareObjectList, 177007},
};

}  // namespace

const SCloudQuery* CloudQueryOf(int kind) {
  const auto* found =
      std::find_if(std::begin(kQueries), std::end(kQueries), [kind](const SCloudQuery& q) { return q.kind == kind; });
  return found == std::end(kQueries) ? nullptr : found;
}
