#include "tools/zentrel_read/report_output.h"

#include <cstdarg>
#include <cstdio>

#include "tools/zentrel_read/board_text.h"
#include "tools/zentrel_read/json_writer.h"

namespace zentrel_read {
namespace {

constexpr const char* kNumbersNote =
    "tokens and score mean something only on the end screen, i.e. when element 111 is seen";

[[gnu::format(gnu_printf, 1, 2)]] std::string Format(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, again);
        text.pop_back();  // the terminating zero
    }
    va_end(again);
    return text;
}

std::string PointText(platform::Point p) { return Format("(%d, %d)", p.x, p.y); }

std::string RectText(const screen::Rect& r) {
    return Format("(%d, %d)-(%d, %d)", r.left, r.top, r.right, r.bottom);
}

std::string DistanceText(const MatchDistance& d) {
    if (!d.searched) {
        return Format("%d not compared (no such picture, or larger than the rectangle)", d.picture);
    }
    return Format("%d %lld/%lld px differ at (%d, %d)", d.picture,
                  static_cast<long long>(d.differing), static_cast<long long>(d.pixels), d.centre.x,
                  d.centre.y);
}

std::string ElementLine(const ElementReport& e) {
    std::string line = Format("  %c %3zu %-22s", e.seen ? 'X' : '.', e.index, e.name.c_str());
    if (e.throughEdgeMark) line += "  seen through the edge mark beside the banner";
    if (!e.distances.empty()) line += "  in " + RectText(e.area) + ": ";
    for (std::size_t i = 0; i < e.distances.size(); ++i) {
        if (i > 0) line += "; ";
        line += DistanceText(e.distances[i]);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line + "\n";
}

std::string TimingLine(const char* name, const TimingSummary& t) {
    return Format("  %-9s median %8.3f ms   p90 %8.3f ms\n", name, t.median, t.p90);
}

void WriteTextSource(const Findings& reading, std::string& out) {
    if (reading.screenshot) {
        const ScreenshotSource& s = *reading.screenshot;
        out += "screenshot: " + s.file + "\n";
        out += Format("picture: %d x %d pixels, %s\n", s.width, s.height, FormatName(s.format));
        if (s.padded) {
            out += Format(
                "  padded with black at the right and bottom to %d x %d: the reader "
                "takes no window of 450 x 400 pixels or less\n",
                reading.report.windowWidth, reading.report.windowHeight);
        }
    } else {
        out += "live window: ";
        if (reading.report.windowClass.empty()) {
            out += "no browser window found\n";
        } else {
            out += Format("\"%s\" (class %s), %d x %d pixels\n", reading.report.windowTitle.c_str(),
                          reading.report.windowClass.c_str(), reading.report.windowWidth,
                          reading.report.windowHeight);
        }
    }
    const PicturesFolderInfo& p = reading.pictures;
    if (p.folder.empty()) {
        out += "pictures folder: none (built-in pictures)\n";
    } else if (!p.exists) {
        out += "pictures folder: " + p.folder + " (not there: built-in pictures)\n";
    } else if (p.replaced.empty()) {
        out += "pictures folder: " + p.folder + " (no bmp_NNNN.bmp in it: built-in pictures)\n";
    } else {
        out += "pictures folder: " + p.folder + " (replaces";
        for (const int number : p.replaced) out += Format(" %d", number);
        out += ")\n";
    }
    if (reading.pictureProblems.empty()) {
        out += "picture problems: none\n";
    } else {
        out += "picture problems:\n";
        for (const std::string& problem : reading.pictureProblems) out += "  " + problem + "\n";
    }
}

void WriteTextBoard(const Board& board, std::string& out) {
    const auto rows = BoardTokens(board);
    if (rows.empty()) {
        out += Format("board: %zu squares read, not 100 (a partial read)\n", board.size());
        return;
    }
    const std::size_t width = WidestToken(rows);
    out += "board (row 0 at the top, column 0 at the left):\n";
    std::string header = "     ";
    for (int column = 0; column < kGridSide; ++column) {
        header += Format("%d", column);
        if (column + 1 < kGridSide) header.append(width, ' ');
    }
    out += header + "\n";
    for (std::size_t row = 0; row < rows.size(); ++row) {
        out += Format("  %zu  ", row) + BoardRowText(rows[row], width) + "\n";
    }
    out += "legend: " + std::string(BoardLegend()) + "\n";
}

void WriteTextTiming(const PassTiming& t, std::string& out) {
    out += Format("timing over %d passes (%d with the anchor found), steady clock:\n", t.passes,
                  t.passesWithAnchor);
    out += TimingLine("pass", t.pass);
    out += TimingLine("snapshot", t.snapshot);
    out += TimingLine("rest", t.rest);
}

void JsonPoint(JsonWriter& json, platform::Point p) {
    json.BeginObject(true);
    json.Key("x");
    json.Int(p.x);
    json.Key("y");
    json.Int(p.y);
    json.EndObject();
}

void JsonRect(JsonWriter& json, const screen::Rect& r) {
    json.BeginArray(true);
    json.Int(r.left);
    json.Int(r.top);
    json.Int(r.right);
    json.Int(r.bottom);
    json.EndArray();
}

void JsonElements(JsonWriter& json, const std::vector<ElementReport>& elements) {
    json.BeginArray();
    for (const ElementReport& e : elements) {
        json.BeginObject();
        json.Key("index");
        json.Int(static_cast<std::int64_t>(e.index));
        json.Key("name");
        json.String(e.name);
        json.Key("seen");
        json.Bool(e.seen);
        if (e.throughEdgeMark) {
            json.Key("through_edge_mark");
            json.Bool(true);
        }
        json.Key("area");
        JsonRect(json, e.area);
        if (!e.distances.empty()) {
            json.Key("best_match");
            json.BeginArray();
            for (const MatchDistance& d : e.distances) {
                json.BeginObject(true);
                json.Key("picture");
                json.Int(d.picture);
                json.Key("compared");
                json.Bool(d.searched);
                if (d.searched) {
                    json.Key("differing");
                    json.Int(d.differing);
                    json.Key("pixels");
                    json.Int(d.pixels);
                    json.Key("centre");
                    JsonPoint(json, d.centre);
                }
                json.EndObject();
            }
            json.EndArray();
        }
        json.EndObject();
    }
    json.EndArray();
}

void JsonTiming(JsonWriter& json, const char* name, const TimingSummary& t) {
    json.Key(name);
    json.BeginObject(true);
    json.Key("median_ms");
    json.Number(t.median, 3);
    json.Key("p90_ms");
    json.Number(t.p90, 3);
    json.EndObject();
}

}  // namespace

std::string TextReport(const Findings& reading) {
    const ReadReport& r = reading.report;
    std::string out;
    WriteTextSource(reading, out);
    out += Format("passes: %d (search steps", r.passes);
    for (const int step : r.searchSteps) out += Format(" %d", step);
    out += ")\n";
    if (r.homeIconFound) {
        out += "home icon: found at " + PointText(r.homeIcon) + "\n";
    } else {
        out += "home icon: not found\n";
    }
    if (!r.anchorFound && r.pageScale != 0) {
        out += Format(
            "anchor: not found after %d passes; the page shows at scale %d.%02d (%d %% of one page "
            "pixel per screen pixel): Zentrel zooms it to one to one where a zoom level does, and "
            "reads nothing before\n",
            r.passes, r.pageScale / 10000, r.pageScale / 100 % 100, (r.pageScale + 50) / 100);
    } else if (!r.anchorFound) {
        out += Format("anchor: not found after %d passes; nothing else is read without it\n",
                      r.passes);
    } else {
        out += "anchor: found at " + PointText(r.anchor) + " (window coordinates)";
        if (r.anchorMark != 0) {
            out += Format(", %s %d", MarkKind(r.anchorMark), r.anchorMark);
        } else {
            out += ", mark not told";
        }
        out +=
            r.colourAllowance == 0
                ? ", colours exact\n"
                : Format(", colours up to %d off (read with that allowance)\n", r.colourAllowance);
        if (!r.popupTitle.empty()) {
            out += "popup: the last pass read the popup \"" + r.popupTitle +
                   "\"; its elements were searched there, with the popup's corner (1, 1) as the "
                   "anchor\n";
        }
        out += "state: " + r.state + "\n";
        out +=
            "elements (X seen, . not seen; where not seen, each picture's best match: how many of "
            "its pixels differ there, exact colours):\n";
        for (const ElementReport& e : r.elements) out += ElementLine(e);
        out +=
            "popup buttons (popups are windows of their own; rectangles in popup "
            "coordinates):\n";
        for (const ElementReport& e : r.popups) out += ElementLine(e);
        WriteTextBoard(r.board, out);
        out += Format("end screen: %s\n", r.endScreen ? "yes" : "no");
        out += Format("tokens: %d\nscore: %d\n(%s)\n", r.tokens, r.score, kNumbersNote);
    }
    if (reading.timing) WriteTextTiming(*reading.timing, out);
    return out;
}

std::string JsonReport(const Findings& reading) {
    const ReadReport& r = reading.report;
    JsonWriter json;
    json.BeginObject();
    if (reading.screenshot) {
        const ScreenshotSource& s = *reading.screenshot;
        json.Key("screenshot");
        json.BeginObject();
        json.Key("file");
        json.String(s.file);
        json.Key("format");
        json.String(FormatName(s.format));
        json.Key("width");
        json.Int(s.width);
        json.Key("height");
        json.Int(s.height);
        json.Key("padded");
        json.Bool(s.padded);
        json.EndObject();
    }
    json.Key("window");
    json.BeginObject();
    json.Key("title");
    json.String(r.windowTitle);
    json.Key("class");
    json.String(r.windowClass);
    json.Key("width");
    json.Int(r.windowWidth);
    json.Key("height");
    json.Int(r.windowHeight);
    json.EndObject();

    json.Key("pictures_folder");
    json.BeginObject();
    json.Key("folder");
    json.String(reading.pictures.folder);
    json.Key("exists");
    json.Bool(reading.pictures.exists);
    json.Key("replaces");
    json.BeginArray(true);
    for (const int number : reading.pictures.replaced) json.Int(number);
    json.EndArray();
    json.EndObject();
    json.Key("picture_problems");
    json.BeginArray();
    for (const std::string& problem : reading.pictureProblems) json.String(problem);
    json.EndArray();

    json.Key("passes");
    json.Int(r.passes);
    json.Key("search_steps");
    json.BeginArray(true);
    for (const int step : r.searchSteps) json.Int(step);
    json.EndArray();
    json.Key("home_icon");
    if (r.homeIconFound) {
        JsonPoint(json, r.homeIcon);
    } else {
        json.Null();
    }
    json.Key("pageScale");
    if (r.pageScale != 0) {
        json.Int(r.pageScale);
    } else {
        json.Null();
    }
    json.Key("anchor");
    if (r.anchorFound) {
        json.BeginObject();
        json.Key("x");
        json.Int(r.anchor.x);
        json.Key("y");
        json.Int(r.anchor.y);
        json.Key("mark");
        if (r.anchorMark != 0) {
            json.Int(r.anchorMark);
        } else {
            json.Null();
        }
        json.Key("kind");
        json.String(MarkKind(r.anchorMark));
        json.Key("colourAllowance");
        json.Int(r.colourAllowance);
        json.EndObject();
    } else {
        json.Null();
    }
    if (r.anchorFound) {
        json.Key("popup");
        if (r.popupTitle.empty()) {
            json.Null();
        } else {
            json.String(r.popupTitle);
        }
        json.Key("state");
        json.String(r.state);
        json.Key("elements");
        JsonElements(json, r.elements);
        json.Key("popup_buttons");
        JsonElements(json, r.popups);
        json.Key("board");
        const auto rows = BoardTokens(r.board);
        if (rows.empty()) {
            json.Null();
        } else {
            json.BeginArray();
            for (const auto& row : rows) {
                json.BeginArray(true);
                for (const std::string& token : row) json.String(token);
                json.EndArray();
            }
            json.EndArray();
        }
        json.Key("board_legend");
        json.String(BoardLegend());
        json.Key("end_screen");
        json.Bool(r.endScreen);
        json.Key("tokens");
        json.Int(r.tokens);
        json.Key("score");
        json.Int(r.score);
        json.Key("numbers_note");
        json.String(kNumbersNote);
    }
    if (reading.timing) {
        const PassTiming& t = *reading.timing;
        json.Key("timing");
        json.BeginObject();
        json.Key("passes");
        json.Int(t.passes);
        json.Key("passes_with_anchor");
        json.Int(t.passesWithAnchor);
        JsonTiming(json, "pass", t.pass);
        JsonTiming(json, "snapshot", t.snapshot);
        JsonTiming(json, "rest", t.rest);
        json.EndObject();
    }
    json.EndObject();
    return json.Text();
}

}  // namespace zentrel_read
