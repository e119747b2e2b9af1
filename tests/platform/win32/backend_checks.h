#pragma once
// The checks of the Windows backend, and of the portable screen access built on it, on a real
// desktop (Wine on Xvfb in CI): one function per area, each putting up probe windows of known
// titles, classes, rectangles and pixels and checking what the backend says of them.
// win32_backend_test.cpp runs them in the order declared here, on the one Win32System it
// installs.

#include "platform/system.h"
#include "tests/platform/win32/printed_values.h"

namespace backend_check {

// Titles, classes, rectangles, parents, the window under a point, moves and sizes.
void CheckWindowQueries(platform::System& os);
// The order of the top-level windows and the finders that walk it.
void CheckTopLevelOrderAndFinders(platform::System& os);
void CheckForeground(platform::System& os);
// A window's descendants and the finders of a child window.
void CheckDescendants(platform::System& os);
// The windows the program offers the user as the game's.
void CheckCandidateList();
// Device-independent bitmaps made, read back and copied, and a bitmap resource.
void CheckBitmaps(platform::System& os);
// A copy of the screen through the backend.
void CheckScreenCapture(platform::System& os);
// The screen access over the backend: snapshot, captures, colour counts, template search.
void CheckSnapshotAndCounting(platform::System& os);
void CheckFramedWindowCoordinates();
void CheckProgramFile(platform::System& os);
// The pointer, the buttons and the keys, and clicks into a window.
void CheckPointerAndButtons(platform::System& os);
void CheckClickAt(platform::System& os);
void CheckTimeAndMessages(platform::System& os);
void CheckWindowTimers(platform::System& os);

}  // namespace backend_check
