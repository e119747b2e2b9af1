/*
 * Parses zentrel-read's command line into ReadOptions in one pass, then checks the combinations.
 * Exactly one of a screenshot file or --window must be given, and --repeat is allowed only with
 * --window. Parsing stops at the first problem with a message meant for the user, and ReadUsage
 * holds the matching help text.
 */
#include "tools/zentrel_read/read_options.h"

#include <charconv>

namespace zentrel_read {
namespace {

// Accepts only a whole string of decimal digits from 1 to kMaxRepeat: "3" parses, while "3x", "",
// "0", "-3" or a number that overflows int fail. On failure, value is left as it was.
bool ParseCount(std::string_view text, int& value) {
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [rest, problem] = std::from_chars(text.data(), end, parsed);
    if (problem != std::errc() || rest != end || parsed < 1 || parsed > kMaxRepeat) return false;
    value = parsed;
    return true;
}

}  // namespace

bool ParseReadOptions(const std::vector<std::string_view>& args, ReadOptions& options,
                      std::string& error) {
    // Reset first, so no value from an earlier call survives into this one.
    options = ReadOptions{};
    bool fileGiven = false;
    bool repeatGiven = false;
    bool onlyFilesFollow = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is not an option and is taken as a file name, as is every argument after
        // "--".
        const bool option = !onlyFilesFollow && arg.size() > 1 && arg[0] == '-';
        if (!option) {
            if (fileGiven) {
                error = "more than one screenshot given: '" + options.file + "' and '" +
                        std::string(arg) + "'";
                return false;
            }
            options.file = std::string(arg);
            fileGiven = true;
        } else if (arg == "--") {
            onlyFilesFollow = true;
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--window") {
            options.window = true;
        } else if (arg == "--pictures" || arg == "--repeat") {
            if (i + 1 >= args.size()) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // The next argument is taken as the value whatever it looks like, so "--pictures
            // --json" takes "--json" as the folder.
            const std::string_view value = args[++i];
            if (arg == "--pictures") {
                if (value.empty()) {
                    error = "--pictures needs a folder";
                    return false;
                }
                options.pictures = std::string(value);
                options.picturesGiven = true;
            } else {
                if (!ParseCount(value, options.repeat)) {
                    error = "--repeat needs a whole number from 1 to " +
                            std::to_string(kMaxRepeat) + ", not '" + std::string(value) + "'";
                    return false;
                }
                // A later --repeat or --pictures overrides an earlier one, whereas a second file
                // is an error.
                repeatGiven = true;
            }
        } else {
            error = "unknown option '" + std::string(arg) + "'";
            return false;
        }
    }
    // These checks run after the loop, so the order of the arguments does not change the outcome.
    if (options.window && fileGiven) {
        error = "--window reads the live browser window; give no screenshot with it";
        return false;
    }
    if (!options.window && !fileGiven) {
        error = "no screenshot given";
        return false;
    }
    if (repeatGiven && !options.window) {
        error = "--repeat times passes over the live window; it needs --window";
        return false;
    }
    return true;
}

// Lists the options the parser above accepts; a change to one needs the same change in the other.
std::string_view ReadUsage() {
    return "usage: zentrel-read [--json] [--pictures DIR] FILE\n"
           "       zentrel-read --window [--json] [--pictures DIR] [--repeat N]   (Windows)\n"
           "  FILE       a screenshot of the game page, BMP or PNG\n"
           "  --json     print one JSON object instead of text\n"
           "  --pictures DIR  the folder of replacement pictures bmp_NNNN.bmp\n"
           "             (default: the folder 'pictures' beside the program)\n"
           "  --window   read the live browser window instead of a file\n"
           "  --repeat N after the game area is found, time N more reading passes\n"
           "exit status: 0 the anchor was found, 1 it was not, 2 a bad file or bad arguments\n";
}

}  // namespace zentrel_read
