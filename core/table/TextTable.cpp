/*
 * Turns table text into header-less lines and cells. A reader calls load, keeps the returned
 * string alive, and passes it to lines or forEachLine. Both lines and cells, and list items too,
 * come from one cutting helper that returns views and copies no characters.
 */
#include "core/table/TextTable.h"

#include "engine/base/Log.h"
#include "engine/resource/Resources.h"

namespace {
// Yields at least one piece: empty text gives one empty piece, and a trailing separator gives an
// empty last one.
std::vector<std::string_view> cut(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}
} // namespace

std::optional<std::string> TextTable::load(std::string_view resourceName) {
    auto text = eng::Resources::loadText(resourceName, {".csv", ".txt", ""});
    if (!text) eng::logError("CSV file is not assigned in the inspector.");
    return text;
}

std::vector<TextTable::Line> TextTable::lines(std::string_view text, std::string_view tableName) {
    std::vector<Line> out;
    auto pieces = cut(text, "\r\n");
    // A single piece means there is no "\r\n" at all, so the text holds at most a header.
    if (pieces.size() == 1) {
        if (text.find('\n') != std::string_view::npos)
            eng::logError("{}: lines must end in \"\\r\\n\"; no line was read", tableName);
        return out;
    }
    // Pieces 1 .. n-2 are data lines; the last piece is the rest after the final line break.
    size_t last = pieces.size() - 1;
    // "h\r\na\r\n" cuts into h, a and "", so last stays 2 and the loop reads a. "h\r\na" cuts into
    // h and a, so last goes from 1 to 2 and a is still read.
    if (!pieces[last].empty()) {
        eng::logWarning("{}: the last line has no closing \"\\r\\n\"; read it anyway (line {})", tableName, last);
        ++last;
    }
    out.reserve(last > 1 ? last - 1 : 0);
    for (size_t i = 1; i < last; ++i) {
        Line line;
        line.index = static_cast<int>(i);
        line.text = pieces[i];
        line.cells = cut(pieces[i], ",");
        out.push_back(std::move(line));
    }
    return out;
}

void TextTable::forEachLine(std::string_view text, std::string_view tableName, const std::function<void(const Line&)>& fn) {
    for (const auto& line : lines(text, tableName)) fn(line);
}

std::vector<std::string_view> TextTable::splitList(std::string_view cell) { return cut(cell, "+"); }

void TextTable::reportBadLine(std::string_view tableName, int index) { eng::logError("{}数据错误->{}", tableName, index); }

std::string_view TextTable::tableName(std::string_view resourceName) {
    size_t slash = resourceName.rfind('/');
    return slash == std::string_view::npos ? resourceName : resourceName.substr(slash + 1);
}
