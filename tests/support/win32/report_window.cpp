#include "tests/support/win32/report_window.h"

#include "support/zsupport.h"
#include "tests/support/win32/support_checks.h"
#include "tests/win32/window_lookup.h"

namespace support_check {

HWND ReportWindow() {
    return ::FindWindowA(zsupport::kReportWindowClass, zsupport::kReportWindowTitle);
}

HWND ReportEdit(HWND report) { return ::FindWindowExA(report, nullptr, "Edit", nullptr); }

void Press(HWND report, int id) {
    HWND button = ::GetDlgItem(report, id);
    ::SendMessageA(report, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
}

bool SomeChildSays(HWND parent, const std::string& part) {
    for (HWND child : window_lookup::Children(parent)) {
        if (Contains(window_lookup::WindowText(child), part)) return true;
    }
    return false;
}

}  // namespace support_check
