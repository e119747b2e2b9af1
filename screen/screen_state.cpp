#include "screen/screen_state.h"

namespace screen {

Snapshot WindowSnapshot;
int MatchTolerance = 0;

}  // namespace screen
