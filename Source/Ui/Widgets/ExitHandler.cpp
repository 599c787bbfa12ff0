/*
 * Polls the input state each frame and asks the frame loop to quit when Escape or Back goes down.
 */
#include "Source/Ui/Widgets/ExitHandler.h"

#include "Engine/Input/Input.h"
#include "Engine/Loop/FrameLoop.h"

namespace Source::Ui::Widgets {

void ExitHandler::OnFrame() {
    const auto& input = Engine::Input::State();
    if (input.GetKeyDown(Engine::Key::Escape) || input.GetKeyDown(Engine::Key::Back)) {
        Engine::FrameLoop::Current().RequestQuit();
    }
}

} // namespace Source::Ui::Widgets
