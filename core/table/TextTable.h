#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The one reading rule of the game's comma-separated text tables (resource folder "GlobalConfig").
// Lines end in "\r\n"; the first line is the header; cells are cut at every ',' with no quoting,
// escaping or trimming; a list cell separates its items with '+'.
class TextTable {
public:
    struct Line {
        int index = 0;                       // line number in the file; the header is 0
        std::string_view text;               // the whole line
        std::vector<std::string_view> cells; // empty cells count
    };

    // The table's text by resource name (e.g. "GlobalConfig/Language"), byte-exact. A missing
    // table logs "CSV file is not assigned in the inspector." and answers nothing.
    static std::optional<std::string> load(std::string_view resourceName);

    // The data lines of a table's text, in order. The views point into text.
    // A last line without its closing "\r\n" is still read, with a warning; a text that uses
    // bare "\n" line ends has no data lines and is reported.
    static std::vector<Line> lines(std::string_view text, std::string_view tableName);
    static void forEachLine(std::string_view text, std::string_view tableName, const std::function<void(const Line&)>& fn);

    // The items of a list cell ("a+b+c"); an empty cell has one empty item.
    static std::vector<std::string_view> splitList(std::string_view cell);

    // Logs a line that lacks a cell its reader needs: table name + "数据错误->" + index.
    static void reportBadLine(std::string_view tableName, int index);

    // The table name used in messages: the last segment of the resource name ("Language").
    static std::string_view tableName(std::string_view resourceName);
};
