/*
 * Finds the handler for a message by walking linked static tables, from the object's most derived
 * class up to CCmdTarget. The virtual GetMessageMap picks the starting table.
 */
#include "platform/mfc/cmd_target.h"

const CRuntimeClass* CObject::GetRuntimeClass() const {
  static const CRuntimeClass runtimeClass{"CObject", nullptr};
  return &runtimeClass;
}

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr}};
  // The null base link ends every walk that gets this far.
  static const AFX_MSGMAP map{nullptr, entries};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, UINT commandId) const {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->baseMap ? map->baseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* entry = map->entries; entry->message != 0; ++entry) {
      if (entry->message == message && (message != WM_COMMAND || entry->commandId == commandId)) {
        return entry;
      }
    }
  }
  return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT id) {
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND, id);
  if (!entry) {
    return FALSE;
  }
  // The handler's own result is dropped; TRUE says only that an entry was found.
  entry->invoke(this, 0, 0);
  return TRUE;
}
