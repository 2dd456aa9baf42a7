/*
 * Loads GLSL files by name, expands their includes into one text and wraps that text into a
 * complete stage. expand runs an Expander, which fetches each file through read and its cache;
 * compose then puts the version and the defines ahead of the expanded body.
 */
#include "engine/gfx/ShaderSource.h"

#include "engine/base/Paths.h"

#include <fmt/format.h>
#include <unordered_map>

namespace eng {
namespace {
// File texts, forgotten when the data folder changes.
std::unordered_map<std::string, std::string>& fileCache() {
    // The folder is compared on each access, so texts from a former data folder are dropped before
    // they can be looked up.
    static auto& c = *new std::unordered_map<std::string, std::string>;
    static auto& folder = *new std::filesystem::path;
    if (folder != Paths::dataFolder()) {
        c.clear();
        folder = Paths::dataFolder();
    }
    return c;
}

// Accepts only relative names with forward slashes and without empty or ".." parts: "lit/Fog.glsl"
// passes, while "a//b", "a/" and "../x" are refused.
bool safeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    while (true) {
        size_t slash = name.find('/', start);
        std::string_view part = name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part == ".." || part.empty()) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// `#include "name"` on a line of its own (leading spaces allowed): the name, else empty.
std::string_view includeOf(std::string_view line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos || line.substr(i, 8) != "#include") return {};
    // For two spaces and then #include "Fog.glsl", the quotes are at 11 and 20, giving the 8
    // characters from 12.
    size_t q1 = line.find('"', i + 8);
    if (q1 == std::string_view::npos) return {};
    size_t q2 = line.find('"', q1 + 1);
    if (q2 == std::string_view::npos) return {};
    return line.substr(q1 + 1, q2 - q1 - 1);
}

// State of one expansion. out.files lists each file met so far, while stack holds only the chain
// being expanded now. On failure the stack is not unwound, so an Expander serves one run.
struct Expander {
    ShaderSource::Expanded out;
    std::vector<std::string> stack;
    std::string error;

    bool run(std::string_view file, int depth) {
        // The root file has depth 0, so 16 levels of includes below it are allowed.
        if (depth > 16) return fail(fmt::format("includes nested too deep at {}", file));
        auto text = ShaderSource::read(file);
        if (!text) return fail(fmt::format("shader file {} not found", file));
        const int index = static_cast<int>(out.files.size());
        out.files.emplace_back(file);
        stack.emplace_back(file);
        out.text += fmt::format("#line 1 {}\n", index);
        std::string_view rest = *text;
        int lineNo = 0;
        while (!rest.empty()) {
            size_t nl = rest.find('\n');
            std::string_view line = rest.substr(0, nl);
            rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
            ++lineNo;
            std::string_view inc = includeOf(line);
            if (inc.empty()) {
                out.text.append(line);
                // Added even when the file's last line has no newline, so it cannot run into the
                // text that follows the include.
                out.text += '\n';
                continue;
            }
            // Must come before the seen test: a file on the stack is also in out.files, so a cycle
            // would otherwise be skipped silently.
            for (auto& s : stack)
                if (s == inc) return fail(fmt::format("{} includes itself through {}", inc, file));
            bool seen = false;
            for (auto& f : out.files) seen = seen || f == inc;
            if (!seen && !run(inc, depth + 1)) return false;
            out.text += fmt::format("#line {} {}\n", lineNo + 1, index);
        }
        stack.pop_back();
        return true;
    }
    bool fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
};
} // namespace

std::filesystem::path ShaderSource::folder() { return Paths::dataFolder() / "shaders"; }

std::optional<std::string> ShaderSource::read(std::string_view file) {
    if (!safeName(file)) return std::nullopt;
    auto& c = fileCache();
    std::string key(file);
    if (auto it = c.find(key); it != c.end()) return it->second;
    auto text = readFile(folder() / key);
    // A miss is not cached, so a file added later is found.
    if (!text) return std::nullopt;
    c[key] = *text;
    return text;
}

std::optional<ShaderSource::Expanded> ShaderSource::expand(std::string_view file, std::string* error) {
    Expander e;
    if (!e.run(file, 0)) {
        if (error) *error = e.error;
        return std::nullopt;
    }
    return std::move(e.out);
}

std::string ShaderSource::compose(const Expanded& body, std::string_view stageDefine,
                                  const std::vector<std::string>& defines) {
    // GLSL wants the version line first, and the defines must precede the body to affect its
    // conditionals. The body opens with its own #line, so these extra lines do not shift error
    // positions.
    std::string s = "#version 450 core\n";
    s += fmt::format("#define {} 1\n", stageDefine);
    for (auto& d : defines) s += fmt::format("#define {} 1\n", d);
    s += body.text;
    return s;
}

void ShaderSource::clearCache() { fileCache().clear(); }

} // namespace eng
