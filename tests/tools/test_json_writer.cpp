// The JSON text of zentrel-read --json: string escaping (quotes, backslashes, control
// characters, bytes that are not UTF-8) and the layout of nested containers.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tools/zentrel_read/json_writer.h"

namespace zentrel_read {
namespace {

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsValidUtf8) {
    struct Case {
        const char* what;
        std::string text;
        std::string json;
    };
    const Case cases[] = {
        {"plain", "Don't Extend", "\"Don't Extend\""},
        {"empty", "", "\"\""},
        {"quote and backslash", "C:\\pics\\\"a\"", "\"C:\\\\pics\\\\\\\"a\\\"\""},
        {"short escapes", "a\nb\tc\rd\be\ff", "\"a\\nb\\tc\\rd\\be\\ff\""},
        {"other control characters", std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {"a zero byte inside", std::string("a\0b", 3), "\"a\\u0000b\""},
        {"delete passes", "\x7f", "\"\x7f\""},
        {"two-byte UTF-8", "caf\xc3\xa9", "\"caf\xc3\xa9\""},
        {"three-byte UTF-8", "\xe2\x82\xac", "\"\xe2\x82\xac\""},
        {"four-byte UTF-8", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""},
        {"a Latin-1 byte", "caf\xe9", "\"caf\\ufffd\""},
        {"a lone continuation byte", "\x80x", "\"\\ufffdx\""},
        {"a sequence cut short at the end", "a\xe2\x82", "\"a\\ufffd\\ufffd\""},
        {"an overlong form", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"a surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
    };
    for (const Case& c : cases) {
        // The case name labels any failure inside the loop, so a mismatch shows which entry broke.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(JsonString(c.text), c.json);
    }
}

// Containers opened with true stay on one line with ", " between items; an inline object inside an
// inline array stays inline too. Other containers put each item on its own line, indented two
// spaces per level. An empty one prints as [] either way, and the outer object ends with a
// newline.
TEST(JsonWriter, LaysOutNestedContainersWithCommasInPlace) {
    JsonWriter json;
    json.BeginObject();
    json.Key("name");
    json.String("a\"b");
    json.Key("list");
    json.BeginArray(true);
    json.Int(1);
    json.Int(-2);
    json.BeginObject(true);
    json.Key("x");
    json.Bool(true);
    json.EndObject();
    json.EndArray();
    json.Key("empty");
    json.BeginArray();
    json.EndArray();
    json.Key("rows");
    json.BeginArray();
    json.Null();
    // The second argument is the number of decimals: 1.23456 rounded to three gives 1.235.
    json.Number(1.23456, 3);
    json.EndArray();
    json.EndObject();
    EXPECT_EQ(json.Text(),
              "{\n"
              "  \"name\": \"a\\\"b\",\n"
              "  \"list\": [1, -2, {\"x\": true}],\n"
              "  \"empty\": [],\n"
              "  \"rows\": [\n"
              "    null,\n"
              "    1.235\n"
              "  ]\n"
              "}\n");
}

TEST(JsonWriter, NumbersThatJsonCannotHoldBecomeNull) {
    JsonWriter json;
    json.BeginArray(true);
    json.Number(std::numeric_limits<double>::infinity(), 3);
    json.Number(std::numeric_limits<double>::quiet_NaN(), 3);
    // With zero decimals, 1e300 is written in full fixed notation, a 1 followed by 300 zeros,
    // rather than with an exponent.
    json.Number(1e300, 0);
    json.EndArray();
    const std::string& text = json.Text();
    // Infinity and NaN each become null. The first 13 characters cover both nulls and the
    // separators after them.
    EXPECT_EQ(text.substr(0, 13), "[null, null, ");
    // The largest values still come out whole: 301 digits.
    EXPECT_EQ(text.size(), std::string("[null, null, ]\n").size() + 301);
}

}  // namespace
}  // namespace zentrel_read
