#pragma once
// The bug-report window as other programs find it (FindWindowA): its class and title. Plain
// text with no Windows header, so that the portable controller, which pauses the monitor while
// the window is open, names it as the support library does.

namespace zsupport {

inline constexpr const char* kReportWindowClass = "libBRDlg";
inline constexpr const char* kReportWindowTitle = "Send Bug Report";

}  // namespace zsupport
