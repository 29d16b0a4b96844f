// The rules of a presentation pack that its writer and its reader share,
// free of any presentation host, so that every host's packer applies the
// same ones: how links are split and resolved, which shapes hold which kind of
// resource, where each kind's copy lies in the pack, and the word-card
// information fields. A pack carries no manifest: a reader finds every copy
// again by applying these rules to the same slides and shapes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Longest path a link may be to take part (the host's path buffers hold 1040 characters).
inline constexpr size_t kPackPathChars = 1039;

// A path split as the C runtime's splitter does: the drive is the first two
// characters when the second is ":", the folder runs up to and including the
// last "\" or "/", the extension from the last "." of the rest.
struct SPackPathParts {
  std::wstring drive;
  std::wstring folder;
  std::wstring base;
  std::wstring extension;
  // A drive, or an absolute folder ("/", "\\server"): nothing to resolve.
  bool IsRooted() const;
  std::wstring FileName() const { return base + extension; }
  std::wstring DriveAndFolder() const { return drive + folder; }
};
// Nothing for an empty path, one past kPackPathChars or one holding a NUL.
std::optional<SPackPathParts> SplitPackPath(const std::wstring& path);

// Lower case, as the kind tests and the name comparisons of a pack fold letters.
std::wstring FoldPackCase(std::wstring text);
// An address of a scheme and a host only ("https://host"), which no pack touches.
bool IsSchemeAndHostOnly(const std::wstring& link);
// One path component: no separator, NUL, "." or "..", not empty; names
// taken from tags and addresses must be one before they become folders.
bool IsSingleComponent(const std::wstring& name);
// The link itself when rooted, else behind the presentation's drive and folder.
std::wstring ResolveAgainst(const SPackPathParts& presentation, const std::wstring& link);

// Flash files and question folders named by their address alone (the last
// "/" part is the question's id) are kinds only the office host keeps.
enum class EPackKind { None, MediaPlayerVideo, PlayerVideo, Question, WebTool, WordCard, VR, ThreeD, Flash, QuestionFolder };

// What the kind tests read of a shape. address is the browser control's
// page address and is read only for shapes whose name holds "qzcef".
struct SPackShapeFacts {
  std::wstring name;
  int32_t type = 0;
  std::wstring wordCardTag;
  std::wstring alternativeText;
  std::wstring address;
};
// The seven tests in their order; the first that holds gives the kind.
EPackKind ClassifyPackShape(const SPackShapeFacts& shape);
bool NameHoldsBrowserControl(const std::wstring& shapeName);
// The control property that holds a video kind's link.
int32_t VideoLinkDispid(EPackKind kind);

// A question page's folder: after "main=/" (from the start without it) up to
// "/main.xml", slashes turned into backslashes; empty without "/main.xml".
std::wstring QuestionFolderPart(const std::wstring& address);
std::wstring LastComponent(const std::wstring& path);
// The folder between the last two separators of a tool page's address, or
// the page's base name with fewer than two.
std::wstring ToolFolderName(const std::wstring& address);

// The word card's information tag: "...identify=<id>&...&resourceRoot=<folder>&content=...".
struct SWordCardInfo {
  std::wstring identifier;
  std::wstring prefix;          // before "&resourceRoot="
  std::wstring resourceFolder;  // after "resourceRoot=" up to "&content="
  std::wstring tail;            // from "&content=" on
  bool hasIdentifier = false;   // "identify=" with a "&" after it
  bool hasResourceRoot = false;
};
SWordCardInfo ParseWordCardInfo(const std::wstring& info);

// The alternative text's items after its four-character marker, split at "|"
// (empty items kept, a trailing empty one dropped).
std::vector<std::wstring> MarkerItems(const std::wstring& alternativeText);

// Entries of the pack folder, relative and in the writer's Windows form.
std::wstring PresentationEntry(const std::wstring& base);  // base + ".pptx"
// "Video\Slider3" for the slide's video copies; the same for VR, 3D and word cards.
std::wstring SlideEntryFolder(EPackKind kind, int slideNumber);
std::wstring QuestionEntry(const std::wstring& name);  // "Question\<name>\"
std::wstring WebToolEntry(const std::wstring& name);   // "WebTool\<name>\"
std::wstring WordCardEntry(int slideNumber, const std::wstring& identifier);  // "NewWord\Slider<n>\<id>.pkg"
