// The two card factories. CreateResourceItem builds the card of a list entry
// from its resource kind; CreateResourceModelItem builds the card of a model
// the caller holds. The recipe of a kind (card class, styleable, toolbar
// flags, head row, handler and settings) is data, one row per kind group;
// the factories only follow it. The card and its handler come out complete
// but empty: the caller fills the handler from the list answer and adds the
// card to a layout, which then owns it. UI thread only.
#pragma once

#include <vector>

#include "core/helpers/model.h"
#include "resource/card/components.h"
#include "resource/card/variant_cards.h"

enum class ECardClass {
  kResourceOrShadow,  // a resource card in card modes 0-2, else a shadow card
  kResource,
  kVR,
  kShadow,
};

enum class ECardStyle {
  kCourseByHost,  // the course look, the bank-course look when the office suite is the host
  kFixed,
};

struct SCardRecipe {
  std::vector<int> kinds;
  ECardClass cardClass;
  ECardStyle style;
  EStyleable styleable;
  bool vipBadge;
  bool toolbarRow;
  bool salesBadge;
  bool vrButtons;
  bool downloadedBadge;
  bool headRow;
  int headTitle;  // text id, 0: none
  const wchar_t* handler;
  int mode;          // handler mode, 0: the handler's default
  int modeInMode2;   // the mode in card mode 2, 0: as mode
  bool videoFlag;
  int subKind;
  bool courseFlag;
  bool dragCleared;
};

struct SModelRecipe {
  int kind;
  EStyleable styleable;
  bool downloadedBadge;
  const wchar_t* handler;
  int mode;
  bool cloudDrive;
  bool dragCleared;
  int fixedWidth;  // 0: none
};

// The recipe of a kind, or null for a kind no card is made for.
const SCardRecipe* FindCardRecipe(int kind);
const SModelRecipe* FindModelRecipe(int modelKind);

// Set on each build of a courseware card (kinds 1, 8, 102): whether it was a
// cloud course built while the office suite is the host. It tells only of
// the last card built; a press decides by IsOfficeSuiteCourse of its own card.
extern bool g_bOfficeSuiteCourse;
// Whether a card of that kind is an office-suite course with the host as it is now.
bool IsOfficeSuiteCourse(int kind);

// Null for an unlisted kind.
CStyleItemUI* CreateResourceItem(int cardMode, int kind, int vipCount, bool noSalesBadge);
// Null for an empty handle or an unlisted model kind.
CResourceModelItemUI* CreateResourceModelItem(ModelHandle<IModel> model);
