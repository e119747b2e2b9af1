#include "tools/zentrel_read/live_window.h"

#include "core/settings.h"
#include "game/game_screen.h"
#include "screen/picture_folder.h"

namespace zentrel_read {

Findings ReadLiveWindow(platform::System& os, const std::string& picturesFolder, int repeat) {
    Findings reading;
    reading.pictures = LookAtPicturesFolder(picturesFolder);
    const platform::ScopedSystem installed(os);
    const PicturesFolderScope folder(picturesFolder);
    {
        // The reader goes first: it hands the snapshot back to the system that made it. It reads
        // with the settings a fresh installation has.
        const SettingsRecord settings;
        game::GameScreen reader(settings);
        reading.report = ReadWhatZentrelSees(reader);
        if (reading.report.anchorFound && repeat > 0) reading.timing = TimePasses(reader, repeat);
    }
    reading.pictureProblems = screen::PictureProblems();
    reading.status = reading.report.anchorFound ? kStatusAnchorFound : kStatusAnchorNotFound;
    return reading;
}

}  // namespace zentrel_read
