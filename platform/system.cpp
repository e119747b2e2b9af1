#include "platform/system.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
// Installed once by the program (or a test fixture) and read on the UI thread only.
System* installed = nullptr;
std::uint64_t generation = 0;
}  // namespace

System& Os() {
    if (installed == nullptr) {
        std::fputs("platform::Os() called with no system installed\n", stderr);
        std::abort();
    }
    return *installed;
}

bool HasOs() { return installed != nullptr; }

std::uint64_t SystemGeneration() { return generation; }

void NoteResourcesChanged() { ++generation; }

ScopedSystem::ScopedSystem(System& system) : previous_(installed) {
    installed = &system;
    ++generation;
}

ScopedSystem::~ScopedSystem() {
    installed = previous_;
    ++generation;
}

void Bitmap::Reset() {
    if (handle_ != 0 && owner_ != nullptr) owner_->DeleteBitmap(handle_);
    handle_ = 0;
    owner_ = nullptr;
}

}  // namespace platform
