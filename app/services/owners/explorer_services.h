// The explorer's members of the frame's mixed services: the presentation
// controller's open-purpose word; and what the resource cards,
// which lie below the explorers, ask of them: the item explorer's window,
// list, loading layer and count, the group explorer's current kind and the
// opening of a cloud-drive category. UI thread only.
#pragma once

#include <string>

#include "app/services/owners/absent_service.h"
#include "app/services/service_slot.h"
#include "app/services/ui_command_services.h"
#include "core/stream/byte_stream.h"

class IExplorerServices {
 public:
  virtual ~IExplorerServices() = default;
  virtual void SetOpenPurpose(int purpose) = 0;

  virtual void ShowItemExplorer() = 0;
  virtual void HideItemExplorer() = 0;
  // Removes every card of the item explorer's list.
  virtual void ClearItemExplorer() = 0;
  // Fills the item explorer's list of that kind from a list stream the caller keeps.
  virtual void FillItemExplorer(int kind, CByteStream& list) = 0;
  // Fills it with the parts of one card (its pages or chapters) in that mode, the card given as their parent.
  virtual void FillItemExplorerParts(int mode, CByteStream& list, void* parentCard) = 0;
  // The label over the item explorer's list, and its tooltip.
  virtual void SetItemExplorerTitle(const std::wstring& title) = 0;
  virtual void ShowItemExplorerLoading(bool loading) = 0;
  virtual void SetItemExplorerCount(int count) = 0;
  virtual int GroupExplorerKind() = 0;
  // Opens the cloud-drive category row that lists that kind or local type.
  virtual void OpenKobbinCategory(int kind) = 0;
  // The group explorer's upload layout; hiding also hides the item explorer and the two editing-state windows.
  virtual void HideUploadSideWindows() = 0;
  virtual void ShowUploadLayout() = 0;
};

namespace explorer_services {

struct SAbsent : IExplorerServices {
  static void Absent(const wchar_t* member) { LogAbsentService(L"Explorer", member); }
  void SetOpenPurpose(int) override { Absent(L"SetOpenPurpose"); }
  void ShowItemExplorer() override { Absent(L"ShowItemExplorer"); }
  void HideItemExplorer() override { Absent(L"HideItemExplorer"); }
  void ClearItemExplorer() override { Absent(L"ClearItemExplorer"); }
  void FillItemExplorer(int, CByteStream&) override { Absent(L"FillItemExplorer"); }
  void FillItemExplorerParts(int, CByteStream&, void*) override { Absent(L"FillItemExplorerParts"); }
  void SetItemExplorerTitle(const std::wstring&) override { Absent(L"SetItemExplorerTitle"); }
  void ShowItemExplorerLoading(bool) override { Absent(L"ShowItemExplorerLoading"); }
  void SetItemExplorerCount(int) override { Absent(L"SetItemExplorerCount"); }
  int GroupExplorerKind() override {
    Absent(L"GroupExplorerKind");
    return -1;
  }
  void OpenKobbinCategory(int) override { Absent(L"OpenKobbinCategory"); }
  void HideUploadSideWindows() override { Absent(L"HideUploadSideWindows"); }
  void ShowUploadLayout() override { Absent(L"ShowUploadLayout"); }
};

}  // namespace explorer_services

using ExplorerServicesSlot = TServiceSlot<IExplorerServices, explorer_services::SAbsent>;
