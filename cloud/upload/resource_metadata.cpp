/*
 * Fills one JSON document step by step and sends it to the collection of the record's kind. The
 * setters write separate members of the document, but they are not independent: SetTechInfo needs
 * the identifier and settles the kind and the category code, SetRequirements extends what
 * SetTechInfo wrote, SetCategories copies the category code, and Submit builds its path from the
 * kind and the identifier. DescribeTeachersDeck runs the setters in an order that meets these
 * needs. Chapter and catalogue data come from the program's current trees, so the result depends
 * on the moment of the call.
 */
#include "cloud/upload/resource_metadata.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <fstream>
#include <vector>

#include "app/browser/styled_json.h"
#include "cloud/cloud_request.h"
#include "cloud/cloud_request_list.h"
#include "cloud/cloud_user.h"
#include "cloud/current/current_chapter.h"
#include "cloud/decode/list_answer.h"
#include "cloud/service_answer.h"
#include "cloud/tree/category_tree.h"
#include "cloud/tree/chapter_tree.h"
#include "cloud/upload/resource_kind.h"
#include "core/files/file_helpers.h"
#include "core/hash/file_md5.h"
#include "core/text/program_paths.h"
#include "core/text/string_convert.h"

namespace {

constexpr wchar_t kRefPath[] = L"${ref-path}";
constexpr size_t kSubmitPathLimit = 259;
constexpr size_t kChapterTitleDepth = 4;

std::string U8(const std::wstring& text) { return WideToUtf8(text); }

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
  return text;
}

// One group of extensions that share a format and a category. An empty category and a null one
// differ: the empty text clears the record's code, while null keeps whatever code the record
// already holds.
struct SFormatRow {
  std::vector<const wchar_t*> extensions;
  const wchar_t* format;  // the extension follows a prefix ending in "/"
  const wchar_t* category;  // nullptr: left as it is
};

const std::vector<SFormatRow>& FormatRows() {
  static const std::vector<SFormatRow> rows = {
      {{L"ppt", L"pptx", L"odp"}, L"application/vnd.ms-powerpoint", L""},
      {{L"zvpx"}, L"zvf/cw-x", L""},
      {{L"bmp", L"jpeg", L"jpg", L"png", L"gif"}, L"image/", L"$RA0101"},
      {{L"mp3", L"wav", L"wma", L"mid"}, L"audio/", L"$RA0102"},
      {{L"mp4", L"mpeg", L"rmvb", L"rm", L"mpg", L"avi", L"wmv", L"mov", L"asf", L"3gp", L"mkv"}, L"video/",
       L"$RA0103"},
      {{L"flv", L"swf"}, L"video/", L"$RA0104"},
      {{L"xml"}, L"xml", nullptr},
  };
  return rows;
}

// Expects lower case. The list repeats the extensions of the first two format rows, so a new
// presentation type has to be added in both places; otherwise its kind and its format would
// disagree.
bool IsPresentation(const std::wstring& extension) {
  for (const wchar_t* known : {L"ppt", L"pptx", L"zvpx", L"odp"}) {
    if (extension == known) {
      return true;
    }
  }
  return false;
}

// Names of up to 100 characters stay as they are, letter case included. A longer one loses the end
// of its stem but keeps an extension: with "pptx", 95 characters are kept, and the dot and four
// letters bring it back to 100.
std::wstring StoredName(const std::wstring& localFile, const std::wstring& extension) {
  std::wstring name = GetFileNameFromPath(localFile);
  if (name.size() > CResourceMetadata::kFileNameLimit) {
    name = name.substr(0, CResourceMetadata::kFileNameLimit - 1 - extension.size()) + L"." + extension;
  }
  return name;
}

// Appends an entry to the array member `name` of `parent`.
void Append(Json::Value& parent, const char* name, Json::Value entry) {
  // Starts from the entries already there, so repeated calls accumulate; a missing member or one
  // of another type is replaced by a new array.
  Json::Value list = parent.isMember(name) && parent[name].isArray() ? parent[name] : Json::Value(Json::arrayValue);
  list.append(std::move(entry));
  parent[name] = std::move(list);
}

Json::Value CatalogueEntry(const std::wstring& path, const CCategoryNode* node) {
  Json::Value entry(Json::objectValue);
  entry["taxonpath"] = U8(path);
  entry["taxonname"] = U8(GetLocalizedTitle(node));
  entry["taxoncode"] = U8(node->code);
  return entry;
}

// A missing node gives an empty array instead of no member, so the level is still written and
// replaces an entry left from an earlier call.
Json::Value OneOrNone(const std::wstring& path, const CCategoryNode* node) {
  Json::Value list(Json::arrayValue);
  if (node != nullptr) {
    list.append(CatalogueEntry(path, node));
  }
  return list;
}

}  // namespace

// The first row holding the extension decides. "JPG" becomes "image/jpg" with $RA0101, "pptx" the
// fixed PowerPoint text with an empty category, and "xml" leaves the category alone. An unlisted
// extension keeps the image defaults set before the loop.
std::wstring GetUploadFormatInfo(CResourceMetadata& record, const std::wstring& extension) {
  const std::wstring lower = Lower(extension);
  std::wstring format = L"image/" + lower;
  const wchar_t* category = L"$RA0101";
  for (const SFormatRow& row : FormatRows()) {
    if (std::find_if(row.extensions.begin(), row.extensions.end(),
                     [&](const wchar_t* known) { return lower == known; }) != row.extensions.end()) {
      const std::wstring text = row.format;
      format = text.ends_with(L'/') ? text + lower : text;
      category = row.category;
      break;
    }
  }
  if (category != nullptr) {
    record.categoryCode = category;
  }
  // These two kinds override both results of the table, whatever the extension, so this has to
  // follow the lookup. It also means that the record's kind must be settled before the call.
  if (record.kind == 3 || record.kind == 4) {
    format = L"xml";
    record.categoryCode = record.kind == 3 ? L"$RE0200" : L"$RE0400";
  }
  return format;
}

std::string GetFileMd5Hex(const std::wstring& path) {
  const SFileDigest digest = DigestFileMd5(path, nullptr, nullptr);
  return digest.status == EFileDigestStatus::Ok ? digest.hex : std::string();
}

// Keeps two copies in step: the document's member is what gets sent, while the plain text builds
// the path in Submit and lets SetTechInfo run.
void CResourceMetadata::SetIdentifier(const std::wstring& identifier) {
  m_identifier = identifier;
  m_document["identifier"] = U8(identifier);
}

void CResourceMetadata::SetBasicInfo(const std::wstring& title, const std::wstring& language,
                                     const std::wstring& description) {
  m_document["title"] = U8(title);
  m_document["description"] = U8(description);
  m_document["language"] = U8(language);
}

// If either text is empty, an empty object is still written, which also clears an earlier preview.
void CResourceMetadata::SetPreview(const std::wstring& name, const std::wstring& address) {
  Json::Value preview(Json::objectValue);
  if (!name.empty() && !address.empty()) {
    preview[U8(name)] = U8(address);
  }
  m_document["preview"] = std::move(preview);
}

void CResourceMetadata::SetTechInfo(const std::wstring& localFile, const std::wstring& folder,
                                    const std::wstring& location) {
  const size_t dot = localFile.rfind(L'.');
  // Opening the file is the readability test; the temporary stream closes at once. An early return
  // leaves the document without "tech_info", so SetRequirements then does nothing, and a kind
  // still 0 makes Submit return 0.
  if (m_identifier.empty() || dot == std::wstring::npos || !std::ifstream(ToFsPath(localFile), std::ios::binary)) {
    return;
  }
  const std::wstring extension = Lower(localFile.substr(dot + 1));
  // A kind chosen by the caller is kept. This has to come before GetUploadFormatInfo below, which
  // reads the kind.
  if (kind == 0) {
    kind = IsPresentation(extension) ? kCoursewareKind : kAssetKind;
  }
  Json::Value entry(Json::objectValue);
  // A location that is passed in wins over the folder and name. Without one, folder "/f" and file
  // "Deck.pptx" give "${ref-path}/f/Deck.pptx"; the marker goes into the document literally.
  const std::wstring stored = location.empty() ? folder + L"/" + StoredName(localFile, extension) : location;
  entry["location"] = U8(kRefPath + stored);
  entry["format"] = U8(GetUploadFormatInfo(*this, extension));
  entry["size"] = Json::Int64(GetFileSize64(localFile));
  entry["md5"] = GetFileMd5Hex(localFile);
  Json::Value techInfo(Json::objectValue);
  // Both members receive their own copy of the entry, so requirements added later to "source" do
  // not show up in "href".
  techInfo["source"] = entry;
  techInfo["href"] = entry;
  m_document["tech_info"] = std::move(techInfo);
}

void CResourceMetadata::SetRequirements(const std::wstring& type, const std::wstring& name,
                                        const std::wstring& minVersion, const std::wstring& maxVersion,
                                        const std::wstring& value) {
  // Without this check the [] access below would create a "tech_info" member holding nothing but
  // requirements.
  if (!m_document.isMember("tech_info") || !m_document["tech_info"].isMember("href")) {
    return;
  }
  Json::Value requirement(Json::objectValue);
  requirement["type"] = U8(type);
  requirement["name"] = U8(name);
  requirement["min_version"] = U8(minVersion);
  requirement["max_version"] = U8(maxVersion);
  requirement["value"] = U8(value);
  Append(m_document["tech_info"]["source"], "requirements", std::move(requirement));
}

void CResourceMetadata::SetLifeCycle() {
  const ICloudUser* user = CCloudRequestList::GetInstance()->User();
  Json::Value lifeCycle(Json::objectValue);
  lifeCycle["version"] = "v0.9";
  // The id is written as text, and as "0" when there is no user object. "enable" below is likewise
  // the text "true", not a JSON boolean.
  lifeCycle["creator"] = std::to_string(static_cast<int32_t>(user != nullptr ? user->UserId() : 0));
  lifeCycle["enable"] = "true";
  lifeCycle["status"] = "TRANSCODE_WAITING";
  lifeCycle["provider"] = "Brevanta Inc";
  m_document["life_cycle"] = std::move(lifeCycle);
}

// Adds one entry per call, unlike the setters that replace their member; SetRelations works the
// same way.
void CResourceMetadata::SetCoverages(const std::wstring& targetType, const std::wstring& target,
                                     const std::wstring& targetTitle, const std::wstring& strategy) {
  Json::Value coverage(Json::objectValue);
  coverage["target_type"] = U8(targetType);
  coverage["target"] = U8(target);
  coverage["target_title"] = U8(targetTitle);
  coverage["strategy"] = U8(strategy);
  Append(m_document, "coverages", std::move(coverage));
}

void CResourceMetadata::SetRelations(const std::wstring& source, const std::wstring& sourceType,
                                     const std::wstring& relationType) {
  Json::Value relation(Json::objectValue);
  relation["source"] = U8(source);
  relation["source_type"] = U8(sourceType);
  relation["relation_type"] = U8(relationType);
  relation["enable"] = "true";
  Append(m_document, "relations", std::move(relation));
}

void CResourceMetadata::SetCustomProperties() {
  const std::wstring guid = GetCurrentChapterGuid();
  const CChapterTree* tree = GetChapterTree();
  if (tree == nullptr) {
    return;
  }
  std::vector<const CChapterNode*> chain;  // the chapter first, the one below the root last
  // Climbs from the current chapter to the top. The root has no parent and ends the walk without
  // being added, so an unknown guid or the root itself leaves the chain empty and the document
  // unchanged.
  for (const CChapterNode* node = tree->FindNodeByGuid(guid); node != nullptr && node->parent != nullptr;
       node = node->parent) {
    chain.push_back(node);
  }
  if (chain.empty()) {
    return;
  }
  static const char* const kTitles[kChapterTitleDepth] = {"chapter", "section", "sub_section", "sub_sub_section"};
  Json::Value chapter(Json::objectValue);
  chapter["level"] = static_cast<int>(chain.size());
  // Reads the chain from its end, so titles run from the top down. For root > A > B with B
  // current, the chain is B, A: the level is 2, "chapter" is A and "section" is B. Below the
  // fourth level the level still counts on, but no further titles are written.
  for (size_t depth = 0; depth < kChapterTitleDepth && depth < chain.size(); ++depth) {
    chapter[kTitles[depth]] = U8(chain[chain.size() - 1 - depth]->title);
  }
  chapter["chapter_id"] = U8(guid);
  Json::Value properties(Json::objectValue);
  properties["chapter_info"] = std::move(chapter);
  m_document["custom_properties"] = std::move(properties);
}

void CResourceMetadata::SetCategories(const CCategoryTree* tree) {
  if (tree == nullptr) {
    return;
  }
  const std::wstring codes[] = {tree->GetPhaseCode(), tree->GetGradeCode(), tree->GetSubjectCode(),
                                tree->GetEditionCode(), tree->GetSubEditionCode()};
  // Each lookup passes one code more than the last and leaves the deeper ones empty, to get the
  // node of its own level. Any of them may be null.
  const CCategoryNode* phase = tree->FindNodeByPath(codes[0], L"", L"", L"", L"");
  const CCategoryNode* grade = tree->FindNodeByPath(codes[0], codes[1], L"", L"", L"");
  const CCategoryNode* subject = tree->FindNodeByPath(codes[0], codes[1], codes[2], L"", L"");
  const CCategoryNode* edition = tree->FindNodeByPath(codes[0], codes[1], codes[2], codes[3], L"");
  const CCategoryNode* subEdition = tree->FindNodeByPath(codes[0], codes[1], codes[2], codes[3], codes[4]);
  // The full path down to the sub-edition goes into the entry of each level, not a path shortened
  // to that level.
  const std::wstring path =
      L"K12/" + codes[0] + L"/" + codes[1] + L"/" + codes[2] + L"/" + codes[3] + L"/" + codes[4];
  // Starts from the existing object, so members other than the six set below survive.
  Json::Value categories =
      m_document.isMember("categories") && m_document["categories"].isObject() ? m_document["categories"]
                                                                               : Json::Value(Json::objectValue);
  // When the grade node carries the gradeless code, it is filed as the phase and the grade list
  // stays empty. The phase list is then empty too if the phase node was not found.
  const bool gradeless = grade != nullptr && grade->code == CCategoryTree::kGradelessPhaseCode;
  categories["phase"] = OneOrNone(path, gradeless ? (phase != nullptr ? grade : nullptr) : phase);
  categories["grade"] = OneOrNone(path, gradeless ? nullptr : grade);
  categories["subject"] = OneOrNone(path, subject);
  categories["edition"] = OneOrNone(path, edition);
  categories["sub_edition"] = OneOrNone(path, subEdition);
  Json::Value assets(Json::arrayValue);
  // The code comes from GetUploadFormatInfo, normally through SetTechInfo, so that has to run
  // first. For a presentation it is empty, and the list is written without entries.
  if (!categoryCode.empty()) {
    Json::Value entry(Json::objectValue);
    entry["taxonpath"] = "";
    entry["taxoncode"] = U8(categoryCode);
    assets.append(std::move(entry));
  }
  categories["assets_type"] = std::move(assets);
  m_document["categories"] = std::move(categories);
}

uint32_t CResourceMetadata::Submit(void* listener, const CHttpDelegateBase& completion) const {
  const std::wstring path = ResourcePath(kind, m_identifier);
  // Measured after percent-encoding, where one encoded character of the id takes at least three
  // places. A path of exactly 259 characters still passes.
  if (path.empty() || path.size() > kSubmitPathLimit) {
    return 0;
  }
  return ZVCloudDownloadEx(listener, path, L"Content-Type: application/json", update ? L"PUT" : L"POST",
                           WriteStyledJson(m_document), completion);
}

bool CResourceMetadata::IsAcceptedAnswer(const CDownloadResult& result) {
  Json::Value root;
  // The order matters: the length is checked before it is narrowed to int, and the root is known
  // to be an object before its members are looked up.
  return result.code == 0 && !IsRefusedAnswer(result) && result.length <= INT32_MAX &&
         ParseBoundedJson(result.data, static_cast<int>(result.length), root) && root.isObject() &&
         !root.isMember("code");
}

// Meant for a fresh record: a second call on the same one would add a second coverage and
// relation, while the other members are simply replaced.
void DescribeTeachersDeck(CResourceMetadata& record, const std::wstring& identifier, const std::wstring& title,
                          const std::wstring& localFile, const std::wstring& folder, const std::wstring& location,
                          uint32_t teacherId) {
  constexpr size_t kTitleLimit = 200;
  record.SetIdentifier(identifier);
  record.SetBasicInfo(title.substr(0, kTitleLimit), L"zh-cn", L"");
  record.SetPreview(L"", L"");
  record.SetTechInfo(localFile, folder, location);
  record.SetLifeCycle();
  record.SetCoverages(L"User", std::to_wstring(teacherId), L"", L"OWNER");
  record.SetRelations(GetCurrentChapterGuid(), L"chapters", L"ASSOCIATE");
  // Two entries, one for the editor and one for the player; they need the "tech_info" written by
  // SetTechInfo above.
  for (const wchar_t* name : {L"editor", L"player"}) {
    record.SetRequirements(L"SOFTWARE", name, L"2007", L"2013", L"microsoft office 2007+");
  }
  record.SetCustomProperties();
  // Comes after SetTechInfo for the category code. A null tree is accepted and leaves the
  // categories out.
  record.SetCategories(CCategoryTree::Existing());
}
