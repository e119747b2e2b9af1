#pragma once
// CaptureSource: where one reader's window captures, colour counts and template searches are
// cut from. It holds WindowSnapshot, the one picture of the game window taken per reading pass
// (SnapshotWindow replaces it): a capture of any window but the desktop is cut from it, and a
// capture of the installed system's desktop window reads the live screen.
//
// Owned by whoever reads: the game reader (game::GameScreen) for its passes, a tool or a test
// for its own reads, and handed to the capture, colour and template functions. The snapshot's
// bitmap goes back to the system that made it, so that system must outlive the source. UI
// thread only.

#include <cstdint>

#include "platform/types.h"
#include "screen/window_snapshot.h"

namespace screen {

class CaptureSource {
public:
    CaptureSource() = default;
    CaptureSource(const CaptureSource&) = delete;
    CaptureSource& operator=(const CaptureSource&) = delete;

    Snapshot& WindowSnapshot() { return snapshot_; }
    const Snapshot& WindowSnapshot() const { return snapshot_; }

    // Whether `window` is the installed system's desktop window. The system is asked once for
    // each installed system: a reading pass asks this for every capture and count.
    bool IsDesktopWindow(platform::WindowHandle window);

private:
    Snapshot snapshot_;
    // The desktop window of a system never changes; a new system brings a new generation.
    std::uint64_t desktopGeneration_ = 0;
    platform::WindowHandle desktop_ = platform::kNoWindow;
    bool desktopKnown_ = false;
};

}  // namespace screen
