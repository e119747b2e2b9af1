// The support library on Windows (run under Wine). zsupport.dll is copied into a folder of the
// check's own and loaded from there through SupportLibrary: it exports the four functions and
// nothing else; its bug-report window opens on this thread while BugReport returns, saves a
// report on Send (bug_report_check.cpp) and answers its keys (bug_report_keys_check.cpp), the
// bug reports going to a temporary folder. SupportLibrary on a folder without the library, with
// a file that is not a library, or with a library that lacks two of the functions reports the
// problem for each command and calls nothing. Prints each failure and "N passed, N failed";
// exits non-zero on any.

#include <cstdio>

#include "support/zsupport.h"
#include "tests/support/win32/support_checks.h"
#include "tests/support/win32/workspace.h"
#include "tests/win32/check.h"

int main() {
    const support_check::Workspace work;
    if (!CHECK(support_check::Prepare(work))) {
        std::printf("zsupport.dll and %s must lie beside the check\n",
                    support_check::Narrow(support_check::kPartialLibrary).c_str());
        return check::Summary();
    }
    support_check::CheckExports(work.app / zsupport::kFileName);
    support_check::CheckLoadedLibrary(work);
    support_check::CheckUnloadClosesWindow(work);
    support_check::CheckDefaultFolder();
    support_check::CheckUnusableLibraries(work);
    return check::Summary();
}
