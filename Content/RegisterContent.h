#pragma once

namespace Content {

/// Makes the game's content known, before the first scene loads: the data folder (Content/Data) with the
/// data-asset types of the framework, the game data and the save system, the sound clips (Content/Sounds), the
/// sorting layers, the templates and the scenes ("Loading" is the one the engine loads first, "MainMenu" the one the
/// configuration starts into). The drawings and translation tables are read on the first call only. Main thread; safe
/// to call again (tests do).
void RegisterContent();

} // namespace Content
