// The resource platform's list, tree and search endpoints over a small fixed
// catalogue: the course paths of the school source (three phases; the junior
// phase's grade 7 biology edition is the one the resources belong to) and of
// the outside content source, answered level by level as the relations
// queries ask for them; one teaching material with its chapters; the 3D
// classification and the subject values of the category-data queries; a few
// resources of each kind related to those chapters; and the content source's
// own classify and material indexes ("/index.php", a service of its own that
// tests may point at this server too). Answers have the shape the platform
// gives them ({"total", "limit", "items"}), honour the page limit, the words
// (a title must contain them) and the chapter relation, so the side panel,
// the cards and the handlers can be shown real lists. The pictures, audio,
// videos, animations and the backgrounds' 4:3 and 16:9 pairs are served by
// this server below "/files/", real bytes with the MD5 and size their items
// list (catalogue_files.h).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/cloudsim/cloud_server.h"

namespace orva::test::cloudsim {

class ResourceListsModule : public IServiceModule {
 public:
  // The codes and guids of the catalogue, for tests that walk it.
  static constexpr const char* kPhase = "$ON030000";
  static constexpr const char* kGrade = "$ON030100";
  static constexpr const char* kSubject = "$SB0700";
  static constexpr const char* kEdition = "$E004000";
  static constexpr const char* kSubEdition = "$E004001";
  static constexpr const char* kBook = "5b1c2e8a-0000-4000-8000-000000000001";
  static constexpr const char* kChapterOne = "c0a1b2c3-0000-4000-8000-000000000011";
  static constexpr const char* kSectionOne = "c0a1b2c3-0000-4000-8000-000000000012";
  static constexpr const char* kChapterTwo = "c0a1b2c3-0000-4000-8000-000000000021";

  // Lists these titles as well, as resources of `kind` ("image", "courseware",
  // ...) in the first section, each with an identifier of its own. Call before
  // the server starts.
  // Returns their identifiers, in the titles' order.
  std::vector<std::string> AddGenerated(const std::string& kind, const std::vector<std::string>& titles);
  // Serves these bytes as the presentation file of the catalogue's courseware
  // of that identifier ("<identifier>.pptx" below "/files/"), its MD5 and size
  // in the list; each courseware lists three page pictures, served there too,
  // page N a grey PNG 240 wide and 130 + N high (also below "Thumbnails_Big",
  // where the big list looks). Any time, from any thread.
  void ServeCoursewareFile(const std::string& identifier, std::string bytes);
  static constexpr const char* kPresentationCourseware = "b1000000-0000-4000-8000-000000000002";
  void Register(CloudServer& server) override;

 private:
  struct SGenerated {
    std::string kind;
    std::string identifier;
    std::string title;
  };
  std::vector<SGenerated> m_generated;

 public:
  // The presentation files given, by identifier, shared with the server's threads.
  struct SCoursewareFiles {
    mutable std::mutex mutex;
    std::map<std::string, std::string> bytes;
    std::optional<std::string> Find(const std::string& identifier) const;
  };

 private:
  std::shared_ptr<SCoursewareFiles> m_coursewareFiles = std::make_shared<SCoursewareFiles>();
};

}  // namespace orva::test::cloudsim
