#pragma once
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

// One engine log. Messages are UTF-8; a sink sees every message after the console.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view message);
    static void info(std::string_view m) { write(LogLevel::Info, m); }
    static void warning(std::string_view m) { write(LogLevel::Warning, m); }
    static void error(std::string_view m) { write(LogLevel::Error, m); }

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    // Console output on or off (tests keep it on; benchmarks mute it).
    static void setConsole(bool on);
};

// Captures the log while alive (tests assert on messages).
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& entries() const { return m_entries; }
    bool contains(std::string_view fragment) const;
    bool contains(LogLevel level, std::string_view fragment) const;
    size_t count(std::string_view fragment) const;
    void clear() { m_entries.clear(); }

private:
    int m_id;
    std::vector<Entry> m_entries;
};

// A text from data that a log line quotes (a name, a path): whole up to limit bytes, else its
// start, cut where a character begins, then "..." and its length, so that a line stays short
// however long the text.
std::string logExcerpt(std::string_view text, size_t limit = 80);

namespace detail {
// "<message> (<folder>/<file>:<line>)" as an error.
void logFailed(std::string_view message, const char* file, int line);
} // namespace detail

template <typename... A>
void logInfo(fmt::format_string<A...> f, A&&... a) { Log::info(fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void logWarning(fmt::format_string<A...> f, A&&... a) { Log::warning(fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void logError(fmt::format_string<A...> f, A&&... a) { Log::error(fmt::format(f, std::forward<A>(a)...)); }

} // namespace eng

// A failure the caller survives (bad input, a missing piece): unless the condition holds,
// logs the message (fmt arguments) as an error with the file and line, then runs the action,
// which leaves: ENG_CHECK_OR(mesh, return false, "no mesh named {}", name);
// ENG_CHECK_OR(item, continue, "an empty slot"). Programmer errors are ENG_ASSERT's.
#define ENG_CHECK_OR(condition, action, ...)                                      \
    if (condition) {                                                              \
    } else {                                                                      \
        ::eng::detail::logFailed(::fmt::format(__VA_ARGS__), __FILE__, __LINE__); \
        action;                                                                   \
    }
