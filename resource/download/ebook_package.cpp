/*
 * Turns the two files of a package into an ordered list of page images. ReadEBookCatalog builds
 * the chapter tree, CurrentChapterTitlePath supplies the titles to follow, CollectChapterPageIds
 * walks the tree by them to the page ids, and ReadEBookPageList maps these ids to addresses.
 * Nothing is kept between the calls; the caller carries each result to the next.
 */
#include "resource/download/ebook_package.h"

#include <json/json.h>
#include <tinyxml.h>

#include <algorithm>
#include <sstream>

#include "cloud/current/current_chapter.h"
#include "cloud/tree/chapter_tree.h"
#include "core/log/log.h"
#include "core/text/string_convert.h"
#include "core/text/text_helpers.h"

namespace {

// A missing member, or one that is no string, gives an empty text. When `object` is itself neither
// an object nor null, the lookup throws, which ends the reading in ReadEBookCatalog.
std::wstring Member(const Json::Value& object, const char* name) {
  const Json::Value& value = object[name];
  return value.isString() ? Utf8ToWide(value.asString()) : std::wstring();
}

// One instance goes by reference through the whole recursion: depth is lowered on the way down and
// restored on the way back, while nodes only falls, so its cap counts the chapters of all branches
// together.
struct SCatalogBounds {
  int depth = 0;      // levels still to read below this one
  size_t nodes = 0;   // chapters still to read
  bool cut = false;   // something was dropped
};

// Throws on a member of the wrong kind, which ends the reading. Levels below
// the depth and chapters beyond the cap are dropped.
void ReadChapters(const Json::Value& array, EBookChapters& into, SCatalogBounds& bounds) {
  // Tested before the bounds, so that a chapter without children at the deepest level does not
  // count as cut. With depth 1, such a chapter leads to a call at depth 0 that returns here, and
  // nothing is logged.
  if (!array.isArray() || array.empty()) return;
  if (bounds.depth <= 0 || bounds.nodes == 0) {
    bounds.cut = true;
    return;
  }
  for (const Json::Value& object : array) {
    if (bounds.nodes == 0) {
      bounds.cut = true;
      return;
    }
    --bounds.nodes;
    auto chapter = std::make_unique<SEBookChapter>();
    chapter->id = Member(object, "id");
    chapter->name = Member(object, "name");
    // A numeric id is converted, so 12 becomes "12"; an array or object in its place throws, and
    // this chapter is then lost, as it has not joined the tree yet.
    for (const Json::Value& page : object["page_ids"]) chapter->pageIds.push_back(Utf8ToWide(page.asString()));
    SEBookChapter& kept = *chapter;
    // The chapter joins the tree before its children are read, so it stays if one of them throws.
    // `kept` remains valid, because the move hands over the pointer and not the chapter.
    into.push_back(std::move(chapter));
    --bounds.depth;
    ReadChapters(object["childrens"], kept.children, bounds);
    ++bounds.depth;
  }
}

// Only the plain space goes; tabs and other blank characters stay and have to match.
void RemoveSpaces(std::wstring& text) { text.erase(std::remove(text.begin(), text.end(), L' '), text.end()); }

const TiXmlElement* ContentModule(const TiXmlElement* modules) {
  for (const TiXmlElement* module = modules->FirstChildElement(); module != nullptr;
       module = module->NextSiblingElement()) {
    const char* addon = module->Attribute("addonId");
    if (addon != nullptr && std::string(addon) == "EBookContent") return module;
  }
  return nullptr;
}

bool AttributeIs(const TiXmlElement* element, const char* name, const char* value) {
  const char* text = element->Attribute(name);
  return text != nullptr && std::string(text) == value;
}

}  // namespace

std::wstring EBookPackageFile(const std::wstring& downloadAddress, const wchar_t* relative) {
  // The cut drops the slash too, so `relative` must begin with one: "/book/source.pdf" with the
  // catalog's name gives "/book/resources/catalog.json".
  const size_t slash = downloadAddress.rfind(L'/');
  if (slash == std::wstring::npos) return downloadAddress;
  return downloadAddress.substr(0, slash) + relative;
}

EBookChapters ReadEBookCatalog(const std::string& json, int depth, size_t nodes) {
  EBookChapters chapters;
  Json::Value root;
  std::istringstream in(json);
  Json::CharReaderBuilder builder;
  builder["allowComments"] = true;
  std::string errors;
  if (!Json::parseFromStream(builder, in, &root, &errors)) return chapters;
  SCatalogBounds bounds{depth, nodes};
  try {
    ReadChapters(root, chapters, bounds);
  } catch (const Json::Exception&) {
    // The chapters read so far stay.
  }
  if (bounds.cut) {
    WriteLog(nullptr, kLogChannelLocal, kLogModeDated,
             L"An e-book catalog deeper than %d levels or longer than %zu chapters was read only so far", depth, nodes);
  }
  return chapters;
}

std::optional<std::vector<std::wstring>> ReadEBookPageList(const std::string& xml,
                                                           const std::vector<std::wstring>& pageIds) {
  TiXmlDocument document;
  document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (document.Error() || document.RootElement() == nullptr) return std::nullopt;
  const TiXmlElement* modules = FindXmlElement(document.RootElement(), "modules");
  const TiXmlElement* module = modules != nullptr ? ContentModule(modules) : nullptr;
  const TiXmlElement* properties = module != nullptr ? FindXmlElement(module, "properties") : nullptr;
  const TiXmlElement* property = properties != nullptr ? FindXmlElement(properties, "property") : nullptr;
  const TiXmlElement* items = property != nullptr ? FindXmlElement(property, "items") : nullptr;
  // No value makes the caller delete the file as unreadable, whereas items without a usable entry
  // give an empty list, and the file stays.
  if (items == nullptr) return std::nullopt;
  // Ids compare as the UTF-8 both texts came in, so ids beyond ASCII match too.
  std::vector<std::pair<std::string, std::string>> entries;
  for (const TiXmlElement* entry = items->FirstChildElement(); entry != nullptr; entry = entry->NextSiblingElement()) {
    // Position counts: the entry's first child must be the one named "id", and the very next must
    // have the type "image". An entry built otherwise is skipped without failing the list.
    const TiXmlElement* id = entry->FirstChildElement();
    if (id == nullptr || !AttributeIs(id, "name", "id") || id->Attribute("value") == nullptr) continue;
    const TiXmlElement* image = id->NextSiblingElement();
    if (image == nullptr || !AttributeIs(image, "type", "image") || image->Attribute("value") == nullptr) continue;
    entries.emplace_back(id->Attribute("value"), image->Attribute("value"));
  }
  std::vector<std::wstring> addresses;
  for (const std::wstring& pageId : pageIds) {
    const std::string wanted = WideToUtf8(pageId);
    for (const auto& [id, address] : entries) {
      if (id == wanted) addresses.push_back(Utf8ToWide(address));
    }
  }
  return addresses;
}

std::vector<std::wstring> CollectChapterPageIds(EBookChapters& chapters, const std::vector<std::wstring>& titlePath) {
  std::vector<std::wstring> pages;
  EBookChapters* level = &chapters;
  for (size_t entry = 0; entry < titlePath.size(); ++entry) {
    std::wstring title = titlePath[entry];
    RemoveSpaces(title);
    const bool last = entry + 1 == titlePath.size();
    // A match descends and the walk goes on in the children after the matched position.
    for (size_t at = 0; at < level->size(); ++at) {
      SEBookChapter& chapter = *(*level)[at];
      // The stripped name is written back into the tree; stripping it again on a later visit
      // changes nothing.
      RemoveSpaces(chapter.name);
      if (chapter.name != title) continue;
      if (last) {
        // Takes the chapter's own ids without those of its children. For the titles "Unit 1" and
        // "Lesson 2", "Unit1" leads into its children, and "Lesson2" among them gives the pages.
        pages = chapter.pageIds;
      } else {
        level = &chapter.children;
      }
    }
  }
  return pages;
}

std::vector<std::wstring> CurrentChapterTitlePath() {
  std::vector<std::wstring> path;
  const CChapterTree* tree = GetChapterTree();
  const CChapterNode* node = tree != nullptr ? tree->FindNodeByGuid(GetCurrentChapterGuid()) : nullptr;
  if (node == nullptr) return path;
  // The chapter's own title goes in even when empty, since CollectChapterPageIds takes the last
  // entry for the current chapter.
  path.push_back(node->title);
  for (const CChapterNode* above = node->Parent(); above != nullptr; above = above->Parent()) {
    if (!above->title.empty()) path.push_back(above->title);
  }
  // The titles were gathered from the chapter upwards, but the catalog is walked from the top.
  std::reverse(path.begin(), path.end());
  return path;
}
