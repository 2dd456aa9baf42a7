#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// GLSL sources under <data>/shaders. `#include "File.glsl"` pastes another file in (each file
// once per program, names relative to the shader folder); `#line` marks keep error messages
// pointing at the right file and line.
class ShaderSource {
public:
    struct Expanded {
        std::string text;
        std::vector<std::string> files;  // index = the source number in GL's messages
    };
    static std::filesystem::path folder();
    // The file with its includes; none and the reason when a file is missing, unsafe or circular.
    static std::optional<Expanded> expand(std::string_view file, std::string* error = nullptr);
    // A complete stage: version line, stage define ("VERTEX_SHADER"...), keyword defines, body.
    static std::string compose(const Expanded& body, std::string_view stageDefine,
                               const std::vector<std::string>& defines);
    // Raw text of a file, cached; none when missing or unsafe.
    static std::optional<std::string> read(std::string_view file);
    static void clearCache();
};

} // namespace eng
