// A login kind and the listener list that hears its chain: every step of a
// chain carries the route of the login that started it.
#pragma once

// 1 password, 2 token re-validation, 3 phone hand-over, 4 SSO session, 5 outside account.
enum ELoginKind { kPasswordLogin = 1, kTokenLogin = 2, kPhoneLogin = 3, kSessionLogin = 4, kOutsideLogin = 5 };

struct SLoginRoute {
  int kind = 0;
  int list = 0;  // the listener list of the kind
};

// Kind 1 list 0, 2 list 2, 3 list 1, 4 list 3, 5 list 5.
inline SLoginRoute RouteOf(int kind) {
  constexpr int kLists[] = {0, 0, 2, 1, 3, 5};
  return {kind, kind >= 1 && kind <= 5 ? kLists[kind] : 0};
}
