// What a card asks of the item handler that gives it its behaviour. The
// handlers themselves lie above the cards (they open previews, download,
// insert into the slide) and implement this contract; a card knows them only
// through it. All cards that show one resource share one handler: it keeps
// the list of its cards (IHolderContainer), the card that triggered its
// current action (ITriggerVisitor), and it answers through the listener
// interfaces the cards implement.
//
// A handler lives as long as a card holds it: it is made by
// IItemHandlerFactory for a recipe's class name, the card that receives it
// becomes its first holder, and when the last card detaches the handler
// deletes itself. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "core/helpers/model.h"
#include "core/stream/byte_stream.h"
#include "net/download_result.h"
#include "platform/dui/ui_defs.h"
#include "resource/card/listener.h"

class CStyleItemUI;

class IStreamVisitor {
 public:
  virtual ~IStreamVisitor() = default;
  // Reads the resource's texts from a list answer positioned at its record.
  virtual void ReadFrom(CByteStream& stream) = 0;
};

class IResourceVisitor {
 public:
  virtual ~IResourceVisitor() = default;
  virtual std::wstring GetUrl() const = 0;
  virtual std::wstring GetMd5() const = 0;
  virtual std::wstring GetUrlSuffix() const = 0;
  virtual int GetMode() const = 0;
  virtual std::wstring GetTitle() const = 0;
  virtual std::wstring GetIdentifier() const = 0;
};

class IClickHandler {
 public:
  virtual ~IClickHandler() = default;
  virtual void OnClick(const std::wstring& text) = 0;
};

class IKeyDownHandler {
 public:
  virtual ~IKeyDownHandler() = default;
  virtual bool OnKeyDown(DuiLib::TEventUI& event) = 0;
};

class IButtonHandler {
 public:
  virtual ~IButtonHandler() = default;
  // The request's wParam is the pressed button's code.
  virtual void OnButton(DuiLib::TNotifyUI& request) = 0;
};

class IMenuHandler {
 public:
  virtual ~IMenuHandler() = default;
  // The command is the notification's wParam (1 rename, 2 delete).
  virtual void OnMenuCommand(DuiLib::TNotifyUI& notify) = 0;
  // The right click: may open the card menu for the trigger card.
  virtual void ShowMenu(const std::wstring& text) = 0;
};

class IFunctionHandler {
 public:
  virtual ~IFunctionHandler() = default;
  virtual void LoadThumbnail(const std::wstring& text) = 0;
  // The request's mouse point is where the resource was dropped on the slide.
  virtual void InsertAt(DuiLib::TNotifyUI& request) = 0;
};

class ILifeSpanHandler {
 public:
  virtual ~ILifeSpanHandler() = default;
  // May hand the card to a live handler of the same resource and drop itself.
  virtual void OnAttach(CStyleItemUI* card) = 0;
  // The last card out releases the handler.
  virtual void OnDetach(CStyleItemUI* card) = 0;
};

class IHolderContainer {
 public:
  virtual ~IHolderContainer() = default;
  virtual void Add(CStyleItemUI* card) = 0;
  // -1 when the handler does not hold the card.
  virtual int IndexOf(const CStyleItemUI* card) const = 0;
};

class ITriggerVisitor {
 public:
  virtual ~ITriggerVisitor() = default;
  virtual CStyleItemUI* GetTrigger() const = 0;
  virtual void SetTrigger(CStyleItemUI* card) = 0;
};

// The card's side: which handler it has.
class IItemHandler;
class IHandlerVisitor {
 public:
  virtual ~IHandlerVisitor() = default;
  virtual IItemHandler* GetHandler() const = 0;
  // Stores the handler and enters the card among its holders; the handler it had
  // loses the card as a holder.
  virtual void SetHandler(IItemHandler* handler) = 0;
};

// What the factories write into a handler (the recipe's settings).
struct SHandlerSettings {
  int kind = 0;
  int mode = 0;              // 0: the handler's own default
  bool cloudDrive = false;   // card menu and renaming
  bool videoFlag = true;     // cleared for audio
  int subKind = 0;           // of 3D resources
};

class IItemHandler : public IStreamVisitor,
                     public IResourceVisitor,
                     public IClickHandler,
                     public IKeyDownHandler,
                     public IButtonHandler,
                     public IMenuHandler,
                     public IFunctionHandler,
                     public ILifeSpanHandler,
                     public IHolderContainer,
                     public ITriggerVisitor {
 public:
  // The recipe's class name ("CCloudPhotoHandler"); cards that need to know
  // which handler they have compare it.
  virtual const wchar_t* GetClassName() const = 0;
  // Cards of one resource share the handler registered under one key.
  virtual std::wstring GetKey() const = 0;
  virtual void ApplySettings(const SHandlerSettings& settings) = 0;
  virtual const SHandlerSettings& GetSettings() const = 0;
  // The resource model a model card stands for; the handler keeps its own handle.
  virtual void SetModel(ModelHandle<IModel> model) = 0;
  virtual ModelHandle<IModel> GetModel() const = 0;
  // The chapter text (phase, grade and chapter joined with "-") and the provider.
  virtual std::wstring GetChapterInfo() const = 0;
  virtual std::wstring GetProvider() const = 0;
};

std::wstring ParseChapterInfo(const IItemHandler& handler);
std::wstring ParseProvider(const IItemHandler& handler);

// The live handler registered under the key, or null.
IItemHandler* FindSharedHandler(const std::wstring& key);
// A handler enters the table when it is attached and leaves it when it goes;
// an empty key is never registered.
void RegisterSharedHandler(const std::wstring& key, IItemHandler* handler);
void UnregisterSharedHandler(const std::wstring& key, const IItemHandler* handler);

// The listeners a handler reports to. A transfer keeps each as an
// SListenerRef and calls it only while it is live.
class IDownloadListener : public IListener {
 public:
  ~IDownloadListener() override { Unregister(this); }
  virtual void OnStart() = 0;
  virtual void OnResult(const CDownloadResult& progress) = 0;
  // The final result: code 0 on success.
  virtual void OnCompleted(const CDownloadResult& result) = 0;
  // A state record: its code is 1 paused, 2 resumed, 3 stopped; its downloader
  // and listener fields name the transfer and the parameters it carries.
  virtual void OnStateChanged(const CDownloadResult& state) = 0;
};

inline CDownloadResult StateRecord(int state, void* downloader = nullptr, void* parameters = nullptr) {
  CDownloadResult record;
  record.code = state;
  record.downloader = downloader;
  record.listener = parameters;
  return record;
}

class IThumbnailListener {
 public:
  virtual ~IThumbnailListener() = default;
  virtual void OnThumbnailLoading() = 0;
  virtual void OnThumbnailReady(const std::wstring& path) = 0;
};

class IDeleteListener {
 public:
  virtual ~IDeleteListener() = default;
  // Null on success, else the server's error text.
  virtual void OnDeleted(const wchar_t* error) = 0;
};

class IRenameListener {
 public:
  virtual ~IRenameListener() = default;
  virtual void OnRenamed(const wchar_t* error, const wchar_t* newName) = 0;
};
