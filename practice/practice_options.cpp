#include "practice/practice_options.h"

#include <cstdlib>
#include <optional>

namespace practice {
namespace {

bool ParseFrequency(const std::string& text, Frequency& out) {
    if (text == "never")
        out = Frequency::kNever;
    else if (text == "sometimes")
        out = Frequency::kSometimes;
    else if (text == "always")
        out = Frequency::kAlways;
    else
        return false;
    return true;
}

bool ParseNumber(const std::string& text, double low, double high, double& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end == nullptr || *end != '\0' || !(value >= low && value <= high)) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

PracticeOptions ParsePracticeOptions(const std::vector<std::string>& args) {
    PracticeOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) {
            options.error = "missing value after " + name;
            return options;
        }
        const std::string& value = args[++i];
        double number = 0;
        bool ok = true;
        if (name == "--seed") {
            ok = ParseNumber(value, 0, 1e15, number);
            options.game.seed = static_cast<std::uint64_t>(number);
        } else if (name == "--popups") {
            ok = ParseFrequency(value, options.game.popups);
        } else if (name == "--popup-place") {
            // "clear": clear of the page's marks; "anywhere": over the anchor too.
            ok = value == "clear" || value == "anywhere";
            options.game.popupsAnywhere = value == "anywhere";
        } else if (name == "--dialogs") {
            ok = ParseFrequency(value, options.game.dialogs);
        } else if (name == "--out-of-time") {
            ok = ParseNumber(value, 0, 1, options.game.outOfTimeChance);
        } else if (name == "--pods") {
            ok = ParseNumber(value, 0, 1, options.game.supplyPodChance);
        } else if (name == "--jam") {
            ok = ParseNumber(value, 0, 1, options.game.jamChance);
        } else if (name == "--opponent-ms") {
            ok = ParseNumber(value, 0, 600000, number);
            options.game.opponentDelayMs = static_cast<std::uint32_t>(number);
        } else if (name == "--turn-limit-ms") {
            ok = ParseNumber(value, 0, 3600000, number);
            options.game.turnTimeLimitMs = static_cast<std::uint32_t>(number);
        } else if (name == "--zoom") {
            ok = ParseNumber(value, kMinZoom, kMaxZoom, number);
            options.display.zoomPercent = static_cast<int>(number);
        } else if (name == "--default-zoom") {
            ok = ParseNumber(value, kMinZoom, kMaxZoom, number);
            options.display.defaultZoomPercent = static_cast<int>(number);
        } else if (name == "--device-scale") {
            ok = ParseNumber(value, kMinDeviceScale, kMaxDeviceScale, number);
            options.display.deviceScalePercent = static_cast<int>(number);
        } else if (name == "--colours") {
            const std::optional<platform::ScreenColours> colours =
                platform::ParseScreenColours(value);
            ok = colours.has_value();
            if (colours) options.display.colours = *colours;
        } else if (name == "--resample") {
            const std::optional<platform::Resample> filter = platform::ParseResample(value);
            ok = filter.has_value();
            if (filter) options.display.resample = *filter;
        } else if (name == "--log") {
            options.logPath = value;
        } else {
            ok = false;
        }
        if (!ok) {
            options.error = "cannot use " + name + " " + value;
            return options;
        }
    }
    return options;
}

}  // namespace practice
