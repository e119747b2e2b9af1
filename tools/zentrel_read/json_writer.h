#pragma once
// JsonWriter: builds one JSON text in memory, indented two spaces a level, for the --json
// output of zentrel-read. It keeps track of commas and nesting; the caller writes keys and
// values in order. Strings are escaped as JSON asks (quote, backslash, control characters) and
// bytes that are not valid UTF-8 (a file name in another code page) become U+FFFD, so the
// text is always valid JSON. A plain value; no I/O.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrel_read {

// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);

class JsonWriter {
public:
    // An inline container keeps its items on one line ([1, 2, 3]).
    void BeginObject(bool inlineItems = false);
    void EndObject();
    void BeginArray(bool inlineItems = false);
    void EndArray();
    // The key of the next value inside an object.
    void Key(std::string_view key);

    void String(std::string_view value);
    void Int(std::int64_t value);
    // Fixed notation with `decimals` digits after the point; a value that is not finite is
    // written as null, which JSON can carry.
    void Number(double value, int decimals);
    void Bool(bool value);
    void Null();

    // The text so far; complete once every container is closed.
    const std::string& Text() const { return text_; }

private:
    struct Level {
        bool inlineItems = false;
        bool empty = true;
        char close = '}';
    };
    void BeforeValue();
    void Open(char open, char close, bool inlineItems);
    void Close();
    void NewLine();

    std::string text_;
    std::vector<Level> levels_;
    bool afterKey_ = false;
};

}  // namespace zentrel_read
