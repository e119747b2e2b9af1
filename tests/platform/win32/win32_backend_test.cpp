// End-to-end checks of the Windows backend on a real desktop (Wine on Xvfb in CI): the program
// puts up windows of known titles, classes, rectangles and pixels, and checks the backend and
// the portable screen access built on it (window discovery, capture, colour counting, template
// search, clicks) against them. Prints each failure and "N passed, N failed"; exits non-zero
// on any failure.

#include "platform/system.h"
#include "platform/win32/win32_system.h"
#include "tests/platform/win32/backend_checks.h"
#include "tests/win32/check.h"

int main() {
    platform::win32::Win32System os;
    platform::ScopedSystem installed(os);

    backend_check::CheckWindowQueries(os);
    backend_check::CheckTopLevelOrderAndFinders(os);
    backend_check::CheckForeground(os);
    backend_check::CheckDescendants(os);
    backend_check::CheckCandidateList();
    backend_check::CheckBitmaps(os);
    backend_check::CheckScreenCapture(os);
    backend_check::CheckSnapshotAndCounting(os);
    backend_check::CheckFramedWindowCoordinates();
    backend_check::CheckProgramFile(os);
    backend_check::CheckPointerAndButtons(os);
    backend_check::CheckClickAt(os);
    backend_check::CheckTimeAndMessages(os);
    backend_check::CheckWindowTimers(os);
    return check::Summary();
}
