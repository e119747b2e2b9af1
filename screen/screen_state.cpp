#include "screen/screen_state.h"

namespace screen {

platform::Bitmap WindowSnapshot;
int MatchTolerance = 0;

}  // namespace screen
