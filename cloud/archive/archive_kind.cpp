#include "cloud/archive/archive_kind.h"

#include "cloud/url/platform_urls.h"

const SArchiveKind kQuestionArchives{6, std::chrono::milliseconds(1000), &BuildQuestionArchiveInfoUrl,
                                     &BuildQuestionArchiveUrl};
const SArchiveKind kCoursewareObjectArchives{7, std::chrono::milliseconds(2000),
                                             &BuildCoursewareObjectArchiveInfoUrl, &BuildCoursewareObjectArchiveUrl};
