#include "ppt/office/office_state.h"

SOfficeState& OfficeState() {
  static SOfficeState state;
  return state;
}
