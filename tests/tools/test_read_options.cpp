// The command line of zentrel-read: what is accepted, and a message for everything else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/zentrel_read/read_options.h"

namespace zentrel_read {
namespace {

// Each case lists the arguments and the fields they must set. Options may come before or after the
// file name. After "--", the next argument is a file name even if it starts with dashes. Fields
// the arguments leave alone read as "" and repeat 0.
TEST(ReadOptions, AcceptedCommandLines) {
    struct Case {
        std::vector<std::string_view> args;
        bool json, window;
        const char* file;
        const char* pictures;
        int repeat;
    };
    const Case cases[] = {
        {{"shot.png"}, false, false, "shot.png", "", 0},
        {{"--json", "shot.bmp"}, true, false, "shot.bmp", "", 0},
        {{"shot.bmp", "--json"}, true, false, "shot.bmp", "", 0},
        {{"--pictures", "my pics", "a.png"}, false, false, "a.png", "my pics", 0},
        {{"--", "--json"}, false, false, "--json", "", 0},
        {{"--window"}, false, true, "", "", 0},
        {{"--window", "--json", "--repeat", "200"}, true, true, "", "", 200},
        {{"--repeat", "1", "--window", "--pictures", "p"}, false, true, "", "p", 1},
    };
    for (const Case& c : cases) {
        // The guard avoids indexing an empty argument list.
        SCOPED_TRACE(c.args.empty() ? "" : std::string(c.args[0]));
        ReadOptions options;
        std::string error;
        // The message is shown only when parsing refuses a line that should pass.
        ASSERT_TRUE(ParseReadOptions(c.args, options, error)) << error;
        EXPECT_EQ(options.json, c.json);
        EXPECT_EQ(options.window, c.window);
        EXPECT_EQ(options.file, c.file);
        EXPECT_EQ(options.pictures, c.pictures);
        // picturesGiven must be true exactly when a non-empty --pictures value came. An empty
        // value is refused in the test below.
        EXPECT_EQ(options.picturesGiven, std::string(c.pictures) != "");
        EXPECT_EQ(options.repeat, c.repeat);
    }
}

// Each case names only a piece of the message, so the wording around it may change. The repeat
// counts refused are 0, -3, "12x", 100001 and a number larger than any 64-bit integer. The last
// must also read as out of range, not as a parse failure.
TEST(ReadOptions, RefusedCommandLinesSayWhy) {
    struct Case {
        std::vector<std::string_view> args;
        const char* saying;
    };
    const Case cases[] = {
        {{}, "no screenshot"},
        {{"--json"}, "no screenshot"},
        {{"a.png", "b.png"}, "more than one"},
        {{"--colour", "a.png"}, "unknown option '--colour'"},
        {{"a.png", "--pictures"}, "--pictures needs a value"},
        {{"--pictures", "", "a.png"}, "--pictures needs a folder"},
        {{"--window", "a.png"}, "give no screenshot"},
        {{"--repeat", "5", "a.png"}, "needs --window"},
        {{"--window", "--repeat"}, "--repeat needs a value"},
        {{"--window", "--repeat", "0"}, "from 1 to"},
        {{"--window", "--repeat", "-3"}, "from 1 to"},
        {{"--window", "--repeat", "12x"}, "not '12x'"},
        {{"--window", "--repeat", "100001"}, "from 1 to"},
        {{"--window", "--repeat", "99999999999999999999"}, "from 1 to"},
    };
    for (const Case& c : cases) {
        std::string joined;
        // Joining all arguments with spaces names the whole command line in the trace, because
        // several cases share a first argument.
        for (const std::string_view arg : c.args) joined += std::string(arg) + " ";
        SCOPED_TRACE(joined);
        ReadOptions options;
        std::string error;
        // On refusal only the return value and the message are checked, not what options holds.
        EXPECT_FALSE(ParseReadOptions(c.args, options, error));
        EXPECT_NE(error.find(c.saying), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace zentrel_read
