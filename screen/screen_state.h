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
// search. Callers set it right before the searches that need a given value.
//
// The template pictures that the template search keeps are in template_cache.h, the user's
// picture folder in picture_folder.h.

#include "screen/window_snapshot.h"

namespace screen {

extern Snapshot WindowSnapshot;
extern int MatchTolerance;

}  // namespace screen
