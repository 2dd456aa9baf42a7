#pragma once
#include <imgui.h>

// The developer panels place their buttons on a 1920 x 1080 screen; on another window size the
// rectangles scale with it, so the buttons stay on screen.
struct GuiRect {
    float x = 0, y = 0, width = 0, height = 0;

    ImVec2 pos() const { return ImVec2(x * scaleX(), y * scaleY()); }
    ImVec2 size() const { return ImVec2(width * scaleX(), height * scaleY()); }
    static float scaleX() { return ImGui::GetIO().DisplaySize.x / 1920.f; }
    static float scaleY() { return ImGui::GetIO().DisplaySize.y / 1080.f; }
};

// A button at a rectangle of the current window, which covers the whole screen's origin.
inline bool GuiButtonAt(const GuiRect& r, const char* label) {
    ImVec2 origin = ImGui::GetWindowPos();
    ImVec2 p = r.pos();
    ImGui::SetCursorPos(ImVec2(p.x - origin.x, p.y - origin.y));
    return ImGui::Button(label, r.size());
}
