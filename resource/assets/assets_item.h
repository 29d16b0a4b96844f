// The tile above an asset grid: the name of what the grid holds, how many
// resources were found and a loading animation. It owns the grid's request:
// it keeps the path and query of one cloud query, sends it, keeps the decoded
// answer and hands it to its grid (CAssetsLayout), and switches the grid
// between loading, netless, resless and cards. Pages use tiles as tab headers:
// a click selects the tile and tells the page, which shows the tile's grid.
//
// Every answer reaches the tile through a reply ticket: a tile destroyed with
// its request in flight gives its tickets up, so a late answer finds nobody;
// and only the tile's latest request counts, so an answer to a request a
// reload replaced is dropped even when the engine could not cancel it.
//
// CAssetsItem is the base of every tile class and never stands on a page by
// itself; a subclass chooses title, query, decoder and card kind. UI thread
// only: the event bus and the transfer engine both deliver there.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/events/event_delegate.h"
#include "core/stream/byte_stream.h"
#include "platform/dui/delegate.h"
#include "platform/dui/vertical_layout_ui.h"

class CAssetsLayout;
class CGifAnimUI;
struct CDownloadResult;

namespace DuiLib {
class CLabelUI;
}

// What a page hears from its tiles: clicks on them and their answers.
class IAssetsItemNotify {
 public:
  virtual ~IAssetsItemNotify() = default;
  virtual void OnLeftClick(DuiLib::TEventUI& event) = 0;
  virtual void OnRightClick(DuiLib::TEventUI& event) = 0;
  virtual bool OnEvent(void* event) = 0;
  virtual bool OnLoginStateChanged(SEventRecord* record) = 0;
  // Each clears its source and attaches the one delegate given.
  virtual void SetClickHandler(DuiLib::CDelegate handler) = 0;
  virtual void SetRightClickHandler(DuiLib::CDelegate handler) = 0;
  virtual void SetLoadedHandler(DuiLib::CDelegate handler) = 0;

 protected:
  DuiLib::CEventSource m_clickSource;       // fired with the tile
  DuiLib::CEventSource m_rightClickSource;  // fired with the toolkit's event
  DuiLib::CEventSource m_loadedSource;      // fired with nothing, after an answer
};

// What the tile does on the program's events and on its answer.
class IAssetsItemHandler {
 public:
  virtual ~IAssetsItemHandler() = default;
  virtual bool OnChapterChanged(SEventRecord* record) = 0;
  virtual bool OnRefresh(SEventRecord* record) = 0;
  virtual bool OnReply(const CDownloadResult& reply) = 0;
};

class CAssetsItemComponent {
 public:
  virtual ~CAssetsItemComponent() = default;

 protected:
  std::wstring m_title;
};

// A decoder of list answers: body, length, the stream it fills.
using AssetsListDecoder = std::function<bool(const char* body, int length, CByteStream& list)>;

// Which service a tile's query goes to.
enum class EAssetsService { kPlatform, kContentSource };

class CAssetsItem : public DuiLib::CVerticalLayoutUI,
                    public IAssetsItemNotify,
                    public IAssetsItemHandler,
                    public CAssetsItemComponent {
 public:
  static constexpr DWORD kTitleColor = 0xFF363636;
  static constexpr DWORD kCountColor = 0xFF118E00;
  static constexpr DWORD kSelectedColor = 0xFFFFFFFF;
  static constexpr int kDefaultTitleFont = 140000;

  CAssetsItem();
  ~CAssetsItem() override;
  const wchar_t* GetClass() const override { return L"AssetsItem"; }

  void DoInit() override;
  // Sends the query when the tile holds no answer and waits for none, or
  // always with force; a forced reload first cancels the pending request.
  virtual void Reload(bool force);
  // Whether a request of the tile's is on its way.
  bool IsQueryPending() const { return m_taskId != -1; }
  // The last decoded answer, or null; the tile keeps it.
  virtual CByteStream* GetReplyBuffer() { return m_replyBuffer.get(); }
  virtual std::wstring GetTitle() const { return m_title; }

  void SetQueryUrl(const std::wstring& url) { m_queryUrl = url; }
  std::wstring GetQueryUrl() const { return m_queryUrl; }
  void SetCount(int count);
  void SetSelected(bool selected);
  bool IsSelected() const { return m_selected; }
  bool IsFailed() const { return m_failed; }
  int GetTitleWidth();

  void SetOwnerGrid(CAssetsLayout* grid) { m_grid = grid; }
  CAssetsLayout* GetOwnerGrid() const { return m_grid; }
  void SetImages(const std::wstring& normal, const std::wstring& hover, const std::wstring& selected);

  void OnLeftClick(DuiLib::TEventUI& event) override;
  void OnRightClick(DuiLib::TEventUI& event) override;
  bool OnEvent(void* event) override;
  bool OnLoginStateChanged(SEventRecord* record) override;
  void SetClickHandler(DuiLib::CDelegate handler) override;
  void SetRightClickHandler(DuiLib::CDelegate handler) override;
  void SetLoadedHandler(DuiLib::CDelegate handler) override;

  bool OnChapterChanged(SEventRecord* record) override;
  bool OnRefresh(SEventRecord* record) override;
  bool OnReply(const CDownloadResult&) override { return true; }

  DuiLib::CLabelUI* TitleLabel() const { return m_titleLabel; }
  DuiLib::CLabelUI* CountLabel() const { return m_countLabel; }
  CGifAnimUI* LoadingGif() const { return m_loadingGif; }

 protected:
  // Sends a query on this tile's behalf; the answer reaches `answer` while the
  // tile lives and while this is its latest request. Stores the task id.
  void SendQuery(const std::wstring& url, std::function<bool(const CDownloadResult&)> answer,
                 EAssetsService service = EAssetsService::kPlatform);
  // Cancels the pending request and drops its answer.
  void CancelQuery();
  // Sends the stored query for a reload; a subclass whose query goes elsewhere or
  // to another answer operation says so here.
  virtual void SendReloadQuery();
  // The tile and its grid in their loading state, cards cleared.
  void StartLoading();
  void StopLoadingGif();

  // The standard answer handling. A failure keeps an earlier buffer; a decoder
  // failure drops it. On success `arrange` makes the cards from the new buffer
  // and returns the count to show. Ends the loading, shows the count and the
  // grid's netless or empty state; returns whether the answer decoded.
  bool HandleAnswer(const CDownloadResult& reply, const AssetsListDecoder& decode,
                    const std::function<int(CByteStream&)>& arrange);
  // Decodes an answer into a new buffer; null when the transfer failed or the answer does not decode.
  static std::unique_ptr<CByteStream> Decode(const CDownloadResult& reply, const AssetsListDecoder& decode);
  void FireLoaded();

  // The chapter guid a 1001 event carries; empty for an event without one.
  static std::wstring ChapterOf(SEventRecord* record);

  CAssetsLayout* m_grid = nullptr;
  bool m_failed = false;
  int32_t m_taskId = -1;
  std::unique_ptr<CByteStream> m_replyBuffer;
  bool m_countRowVisible = true;
  int m_titleFont = kDefaultTitleFont;
  bool m_selected = false;
  std::wstring m_queryUrl;
  std::wstring m_normalImage;
  std::wstring m_hoverImage;
  std::wstring m_selectedImage;

 private:
  void ShowLook(bool highlighted);
  void BuildRows();

  DuiLib::CLabelUI* m_titleLabel = nullptr;
  DuiLib::CLabelUI* m_countLabel = nullptr;
  CGifAnimUI* m_loadingGif = nullptr;
  DuiLib::CControlUI* m_countRow = nullptr;
  uint32_t m_latestRequest = 0;
  bool m_initialised = false;
};
