#include "platform/win/x11_drop_target.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/drop_files.h"
#include "platform/win/file_uri.h"
#include "platform/win/window.h"
#include "platform/win/window_placement.h"
#include "platform/win/x11_property.h"

namespace orva::win {

namespace {

constexpr long kVersion = 5;
// The longest list read, in 32-bit units of the property protocol: 16 MiB.
constexpr long kLongestList = 4 * 1024 * 1024;

}  // namespace

struct CX11DropTarget::Atoms {
  Atom aware, enter, position, status, leave, drop, finished, selection, typeList, actionCopy, uriList, property;
};

struct CX11DropTarget::Session {
  Window source = 0;
  Window topLevel = 0;
  bool offersUris = false;
  HWND under = nullptr;  // the window of ours under the pointer
  POINT root;
  bool accepted = false;
  bool awaitingList = false;
};

CX11DropTarget::CX11DropTarget(Display* display, CX11RequestLock& lock, OwnerLookup owner)
    : m_display(display), m_lock(lock), m_owner(std::move(owner)), m_atoms(std::make_unique<Atoms>()) {
  auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
  *m_atoms = Atoms{atom("XdndAware"),    atom("XdndEnter"),     atom("XdndPosition"),     atom("XdndStatus"),
                   atom("XdndLeave"),    atom("XdndDrop"),      atom("XdndFinished"),     atom("XdndSelection"),
                   atom("XdndTypeList"), atom("XdndActionCopy"), atom("text/uri-list"), atom("ORVA_DROPPED_FILES")};
}

CX11DropTarget::~CX11DropTarget() = default;

void CX11DropTarget::SetAware(Window topLevel, bool aware) {
  if (!topLevel) return;
  if (aware) {
    long version = kVersion;
    XChangeProperty(m_display, topLevel, m_atoms->aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&version), 1);
  } else {
    XDeleteProperty(m_display, topLevel, m_atoms->aware);
  }
  XFlush(m_display);
}

bool CX11DropTarget::Handle(const XEvent& event) {
  if (event.type == SelectionNotify) {
    if (event.xselection.property != m_atoms->property && event.xselection.property != None) return false;
    if (!m_session || !m_session->awaitingList) return false;
    SelectionArrived(event.xselection);
    return true;
  }
  if (event.type != ClientMessage || event.xclient.format != 32) return false;
  const Atom type = event.xclient.message_type;
  if (type == m_atoms->enter) {
    Enter(event.xclient);
  } else if (type == m_atoms->position) {
    Position(event.xclient);
  } else if (type == m_atoms->leave) {
    m_session.reset();
  } else if (type == m_atoms->drop) {
    Drop(event.xclient);
  } else {
    return false;
  }
  return true;
}

void CX11DropTarget::Enter(const XClientMessageEvent& message) {
  m_session = std::make_unique<Session>();
  m_session->source = static_cast<Window>(message.data.l[0]);
  m_session->topLevel = message.window;
  std::vector<Atom> types;
  if (message.data.l[1] & 1) {
    // More than three types: the source lists them on its window.
    std::lock_guard guard(m_lock);
    const std::vector<long> listed = ReadLongProperty(m_display, m_session->source, m_atoms->typeList, XA_ATOM, 1024);
    types.assign(listed.begin(), listed.end());
  } else {
    for (int i = 2; i < 5; ++i) types.push_back(static_cast<Atom>(message.data.l[i]));
  }
  m_session->offersUris = std::ranges::find(types, m_atoms->uriList) != types.end();
}

// The deepest of our windows under the point; a foreign window embedded in
// ours (a browser page) counts as the window holding it.
HWND CX11DropTarget::WindowAt(Window topLevel, POINT root) const {
  Window at = topLevel;
  for (int depth = 0; depth < 64; ++depth) {
    Window child = 0;
    int x = 0;
    int y = 0;
    {
      std::lock_guard guard(m_lock);
      if (!XTranslateCoordinates(m_display, DefaultRootWindow(m_display), at, root.x, root.y, &x, &y, &child)) break;
    }
    if (!child || !m_owner(child)) break;
    at = child;
  }
  return m_owner(at);
}

void CX11DropTarget::Position(const XClientMessageEvent& message) {
  if (!m_session || m_session->source != static_cast<Window>(message.data.l[0])) return;
  const long packed = message.data.l[2];
  m_session->root = POINT{static_cast<LONG>((packed >> 16) & 0xFFFF), static_cast<LONG>(packed & 0xFFFF)};
  m_session->under = WindowAt(m_session->topLevel, m_session->root);
  m_session->accepted = m_session->offersUris && m_session->under && DropTargetOf(m_session->under);
  Reply(m_atoms->status, m_session->accepted ? 1 : 0, m_session->accepted ? static_cast<long>(m_atoms->actionCopy) : None);
}

void CX11DropTarget::Drop(const XClientMessageEvent& message) {
  if (!m_session || m_session->source != static_cast<Window>(message.data.l[0])) return;
  if (!m_session->accepted) {
    Reply(m_atoms->finished, 0, None);
    m_session.reset();
    return;
  }
  m_session->awaitingList = true;
  std::lock_guard guard(m_lock);
  XConvertSelection(m_display, m_atoms->selection, m_atoms->uriList, m_atoms->property, m_session->topLevel,
                    static_cast<Time>(message.data.l[2]));
  XFlush(m_display);
}

void CX11DropTarget::SelectionArrived(const XSelectionEvent& selection) {
  std::vector<char> list;
  if (selection.property != None) {
    std::lock_guard guard(m_lock);
    list = TakeByteProperty(m_display, m_session->topLevel, m_atoms->property, kLongestList);
  }
  const std::vector<std::wstring> paths = PathsOfUriList(std::string_view(list.data(), list.size()));
  HWND got = nullptr;
  if (!paths.empty() && IsWindow(m_session->under)) {
    POINT point = m_session->root;
    ScreenToClient(m_session->under, &point);
    got = DropFilesOnWindow(m_session->under, paths, point);
  }
  Reply(m_atoms->finished, got ? 1 : 0, got ? static_cast<long>(m_atoms->actionCopy) : None);
  m_session.reset();
}

void CX11DropTarget::Reply(Atom type, long accepted, long action) {
  XEvent reply{};
  reply.xclient.type = ClientMessage;
  reply.xclient.window = m_session->source;
  reply.xclient.message_type = type;
  reply.xclient.format = 32;
  reply.xclient.data.l[0] = static_cast<long>(m_session->topLevel);
  if (type == m_atoms->status) {
    reply.xclient.data.l[1] = accepted | 2;  // and keep sending positions
    reply.xclient.data.l[4] = action;
  } else {
    reply.xclient.data.l[1] = accepted;
    reply.xclient.data.l[2] = action;
  }
  std::lock_guard guard(m_lock);
  XSendEvent(m_display, m_session->source, False, NoEventMask, &reply);
  XFlush(m_display);
}

}  // namespace orva::win
