#pragma once

namespace Engine {
class SceneObject;
}

namespace Content::Templates::Ui {

/// The review prompt of the flight scenes: the reviewer on the root, its dialog of two pages on a canvas above the
/// flight's screens.
void BuildReviewDialog(Engine::SceneObject& root);

} // namespace Content::Templates::Ui
