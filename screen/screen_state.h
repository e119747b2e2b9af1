#pragma once
// The process-wide state of screen access, one instance each, touched on the UI thread only.
//
// WindowSnapshot: the one picture of the game window taken per reading pass, with its pixels
// in memory; every window capture is cut from it. SnapshotWindow replaces it. The game screen
// reader owns its lifetime: it resets it when it is destroyed, and whoever installs the
// platform system must see it reset before that system goes (the bitmap is handed back to the
// system that made it).
//
// MatchTolerance: the per-channel colour tolerance of the colour search and the template
// search. Callers set it for the searches that need a given value with MatchToleranceScope.
//
// The template pictures that the template search keeps are in template_cache.h, the user's
// picture folder in picture_folder.h.

#include "screen/window_snapshot.h"

namespace screen {

extern Snapshot WindowSnapshot;
extern int MatchTolerance;

// MatchTolerance for the searches of one scope; the value before it comes back at its end,
// however the scope is left.
class MatchToleranceScope {
public:
    explicit MatchToleranceScope(int tolerance) : previous_(MatchTolerance) {
        MatchTolerance = tolerance;
    }
    ~MatchToleranceScope() { MatchTolerance = previous_; }
    MatchToleranceScope(const MatchToleranceScope&) = delete;
    MatchToleranceScope& operator=(const MatchToleranceScope&) = delete;

private:
    int previous_;
};

}  // namespace screen
