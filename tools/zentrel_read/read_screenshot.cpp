#include "tools/zentrel_read/read_screenshot.h"

#include "core/settings.h"
#include "game/game_screen.h"
#include "screen/picture_folder.h"
#include "tools/zentrel_read/screenshot_window.h"

namespace zentrel_read {

Findings ReadScreenshotFile(const std::string& path, const std::string& picturesFolder) {
    LoadedPicture picture;
    std::string error;
    if (!LoadScreenshot(path, picture, error)) {
        Findings reading;
        reading.status = kStatusBadInput;
        reading.error = error;
        return reading;
    }
    return ReadScreenshotPicture(picture, path, picturesFolder);
}

Findings ReadScreenshotPicture(const LoadedPicture& picture, const std::string& name,
                               const std::string& picturesFolder) {
    Findings reading;
    ScreenshotSource& source = reading.screenshot.emplace();
    source.file = name;
    source.format = picture.format;
    source.width = picture.image.Width();
    source.height = picture.image.Height();
    if (picture.image.Empty()) {
        reading.error = name + ": the picture is empty";
        return reading;
    }
    reading.pictures = LookAtPicturesFolder(picturesFolder);

    const PicturesFolderScope folder(picturesFolder);
    ScreenshotDesktop desktop(picture.image);
    source.padded = desktop.Padded();
    {
        // The reader goes before the desktop: it hands the snapshot back to it. It reads with
        // the settings a fresh installation has.
        const SettingsRecord settings;
        game::GameScreen reader(settings);
        reading.report = ReadWhatZentrelSees(reader);
    }
    reading.pictureProblems = screen::PictureProblems();
    reading.status = reading.report.anchorFound ? kStatusAnchorFound : kStatusAnchorNotFound;
    return reading;
}

}  // namespace zentrel_read
