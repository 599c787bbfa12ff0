#include "Engine/Ui/UiPath.h"

#include "tests/Support/HeadlessEngine.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// What the watch answers, next to what a fresh look-up finds, so that a stale answer shows by name.
std::string Describe(const Ref<SceneObject>& found) {
    if (!found) {
        return "nothing";
    }
    std::string chain = found->GetName();
    for (auto* at = found->GetParent().TryGet(); at != nullptr; at = at->GetParent().TryGet()) {
        chain = at->GetName() + "/" + chain;
    }
    return chain + (found->IsActiveInHierarchy() ? "" : " (inactive)");
}

} // namespace

// A wait asks for the same path every frame while roots that hold nothing of it are skipped: after each change to the
// scene the watch must answer what a full search answers, whichever root the change was in.
TEST(UiPathWatch, AnswersAsAFullSearchAfterEveryKindOfChange) {
    Tests::HeadlessEngine engine;
    auto world = engine.Create("World");
    auto terrain = engine.Create("Terrain", world);
    engine.Create("Tile", terrain);
    auto menu = engine.Create("Menu");
    auto hidden = engine.Create("Panel", menu);
    hidden->SetActive(false);
    engine.Create("Close", hidden);
    auto spare = engine.Create("Spare");

    UiPathWatch watch("Menu/Panel/Close");
    Ref<SceneObject> later; // made by one step, changed by the next
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"nothing changed", [] {}},
        {"a match made under a root that held none",
         [&] {
             auto panel = engine.Create("Panel", world);
             later = engine.Create("Close", panel);
         }},
        {"the root above it renamed so that it matches", [&] { world->SetName("Menu"); }},
        {"renamed away again", [&] { world->SetName("World"); }},
        {"an object renamed into the path", [&] { later->SetName("Shut"); }},
        {"and back", [&] { later->SetName("Close"); }},
        {"the inactive match shown", [&] { hidden->SetActive(true); }},
        {"hidden again", [&] { hidden->SetActive(false); }},
        {"a matching subtree moved into a root that held none",
         [&] {
             auto menuThere = engine.Create("Menu", spare);
             auto panelThere = engine.Create("Panel", menuThere);
             engine.Create("Close", panelThere);
         }},
        {"the first match destroyed",
         [&] {
             Destroy(menu);
             engine.StepFrames(1);
         }},
        {"a new root that matches, active",
         [&] {
             auto root = engine.Create("Menu");
             engine.Create("Close", engine.Create("Panel", root));
         }},
        {"a subtree moved out of a root into another", [&] { spare->GetChild(0)->SetParent(terrain, false); }},
    };
    for (const auto& [what, change] : steps) {
        change();
        EXPECT_EQ(Describe(watch.Find()), Describe(UiPath::Find(watch.Path()))) << what;
        // Asked twice without a change, as a wait asks on the next frame.
        EXPECT_EQ(Describe(watch.Find()), Describe(UiPath::Find(watch.Path()))) << what << ", asked again";
    }
    EXPECT_FALSE(UiPathWatch("").Find());
}
