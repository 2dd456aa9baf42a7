/*
 * Sends each message to the console, if that is on, and then to the sinks in the order they were
 * added. LogCapture is one such sink: it registers in its constructor, gathers entries and removes
 * itself by id in its destructor. logExcerpt and detail::logFailed shorten quoted text and source
 * paths for the messages.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace eng {
namespace {
struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    bool console = true;
};
// Built on first use, so static initialisers in other files can already log.
LogState& state() {
    static LogState s;
    return s;
}
const char* label(LogLevel l) {
    switch (l) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    if (s.console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(out, "[%s] %.*s\n", label(level), static_cast<int>(message.size()), message.data());
        // Every line at once, whatever the stream's buffering: a crash must not swallow the
        // lines that led up to it.
        std::fflush(out);
    }
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, message);
}

int Log::addSink(Sink sink) {
    auto& s = state();
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& v = state().sinks;
    v.erase(std::remove_if(v.begin(), v.end(), [id](auto& p) { return p.first == id; }), v.end());
}

void Log::setConsole(bool on) { state().console = on; }

LogCapture::LogCapture() {
    // The lambda holds this, so a capture must stay at one address, and it copies the text because
    // the view may not outlive the call.
    m_id = Log::addSink([this](LogLevel l, std::string_view m) { m_entries.push_back({l, std::string(m)}); });
}
LogCapture::~LogCapture() { Log::removeSink(m_id); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

bool LogCapture::contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::count(std::string_view fragment) const {
    return static_cast<size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.text.find(fragment) != std::string::npos;
    }));
}

std::string logExcerpt(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // Steps back over UTF-8 continuation bytes: with limit 80 and a three-byte character at bytes
    // 79 to 81, the cut moves to 79.
    size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

namespace detail {
void logFailed(std::string_view message, const char* file, int line) {
    // The folder and the file name are enough to find the line.
    std::string_view path(file);
    // Finds the second slash from the right: src/base/Log.cpp becomes base/Log.cpp. A path with
    // one slash or none stays whole.
    size_t cut = path.rfind('/');
    if (cut != std::string_view::npos && cut > 0) cut = path.rfind('/', cut - 1);
    if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
    Log::error(fmt::format("{} ({}:{})", message, path, line));
}
} // namespace detail

} // namespace eng
