/*
 * Collects posted lines in one component made on demand, expires them and draws the rest as a
 * column of screen text. Print stamps each line with an end time, OnFrame erases those past it,
 * and Draw walks what is left. The shown flag gates drawing alone, so posting and expiry go on
 * while it is off.
 */
#include "Ovreline/Tools/DebugGui.h"

#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/SceneObject.h"

#include <limits>

namespace Ovreline::Tools {

namespace {

constexpr float MarginPixels = 12;
constexpr float LinePixels = 20;
constexpr float TextPixels = 16;

bool shownOverlay = false;

} // namespace

bool DebugGui::Shown() {
    return shownOverlay;
}

void DebugGui::SetShown(bool shown) {
    shownOverlay = shown;
}

DebugGui& DebugGui::Instance() {
    static Engine::Ref<DebugGui> instance;
    // The reference tests empty once its object is destroyed, so the next call builds a fresh one.
    if (!instance) {
        auto object = Engine::SceneObject::Create("Debug Gui");
        instance = object->AddComponent<DebugGui>();
        instance->SetLit(false);
    }
    return *instance;
}

void DebugGui::Print(std::string contents, float duration) {
    Print(std::move(contents), Grey, duration);
}

void DebugGui::Print(std::string contents, Engine::Color displayColor) {
    Print(std::move(contents), displayColor, 0);
}

void DebugGui::Print(std::string contents, Engine::Color displayColor, float duration) {
    Instance().displayList.emplace_back(std::move(contents), Engine::Time::GameTime() + duration, displayColor);
}

void DebugGui::OnFrame() {
    const double now = Engine::Time::GameTime();
    // The comparison is strict: a line posted at 10 for 2 seconds is kept at exactly 12.
    std::erase_if(displayList, [now](const DisplayInfo& line) { return now > line.timeToRemove; });
}

Engine::Rect DebugGui::GetBounds() const {
    auto camera = Engine::Camera::Main();
    return camera ? camera->GetView().WorldRect() : Engine::Rect{};
}

void DebugGui::Draw(Engine::DrawList& list, Engine::DrawPlacement at) const {
    if (!shownOverlay) {
        return;
    }
    at.space = Engine::DrawSpace::Screen;
    at.layer = std::numeric_limits<int>::max();
    at.lit = false;
    // With a screen height of 1080 the first line is placed at 1068 and the second at 1048.
    float y = Engine::Screen::Height() - MarginPixels;
    for (const DisplayInfo& line : displayList) {
        at.transform = Engine::Affine2::Translation({MarginPixels, y});
        list.Text(at, {line.contents, Engine::FontFace::SansMono, TextPixels, line.color, {0, 1}});
        y -= LinePixels;
    }
}

} // namespace Ovreline::Tools
