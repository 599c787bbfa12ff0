#pragma once

#include "Engine/Input/ScriptedInput.h"
#include "Engine/Ui/UiPath.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Platform;
class SceneObject;

/// A player's session written as lines "FRAME command", for demos and outside checks of the screens:
///     30 click MainMenuManager/Footer/OptionButton
///     31 tap 640 360
///     40 key Escape
///     41 type Blue Heron
///     50 print MainMenuManager/Header/AirlineName
///     60 shot options.png
///     70 press Yoke/Slider 0.5 0.9
///     80 move Yoke/Slider 0.5 0.1
///     90 release
///     95 wait MainMenuManager/FlightPlanSelectorState/NextButton
///     96 wait Altimeter/AltitudeDisplay = 0 ft
///     97 console ClockNextMorning
///     98 pause
///     98 resume
///     99 quit
/// press puts the pointer down at a fraction of the object's rectangle (U from its left, V from its bottom edge) and
/// holds it there; move takes the held pointer to such a point; release lifts it where it is.
/// wait holds the script from its frame until the object is shown on the screen (and, for a control, interactable),
/// for at most WaitLimitFrames: a scene that loads slower or a flight that lands later than the script's author saw
/// keeps the script in step, in a window as headless; "wait PATH = TEXT" also waits for the object to read TEXT.
/// Every later FRAME counts on from where the wait ended.
/// console runs a debug-console action at its frame, in step with the waits; an action the console does not know now
/// is logged as an error.
/// pause and resume send the app to the background and bring it back, as the platform reports them (the game saves
/// on the pause). quit ends the run after that frame; kill stops the process at once, as a kill -9 would (no quit, no
/// save). FRAME counts the frames of the run from 0, plus the frames waited. Each command logs a line starting
/// "input:"; a path that names no object is logged as an error and the run goes on. A line that cannot be read (a
/// control character in it, no frame number, an unknown command) is an error of the script: Load refuses it. Blank
/// lines and lines starting with '#' are skipped.
class InputScript {
public:
    struct Command {
        std::uint64_t frame = 0;
        std::string verb;
        std::string argument;
        int line = 0;
    };

    /// Unreadable lines are logged (after `source`, the file's name, when given), left out and listed in Errors.
    static InputScript Parse(std::istream& text, std::string_view source = {});
    /// False (logged, with the file, the line number and the line) when the file cannot be read, is no regular
    /// file, or has a line that cannot be read.
    static bool Load(const std::filesystem::path& file, InputScript& script);
    /// The lines Parse could not read: "line N: what is wrong: "the line"" (control characters as \xNN).
    const std::vector<std::string>& Errors() const { return errors; }

    /// Runs a console line ("ACTION" or "NAME=VALUE"); false when nothing was done.
    using ConsoleRunner = std::function<bool(const std::string& line)>;
    /// Where console lines go; without one each is logged as an error.
    void SetConsoleRunner(ConsoleRunner runner) { console = std::move(runner); }
    /// A console value as text for `print console NAME`; none when there is no such value.
    using ConsoleReader = std::function<std::optional<std::string>(const std::string& name)>;
    void SetConsoleReader(ConsoleReader reader) { consoleReader = std::move(reader); }

    /// Runs the commands due by `frame` through the platform's scripted input (installing one when it has none).
    /// True when one of them asked for a screenshot of this frame.
    bool RunDue(Platform& platform, std::uint64_t frame);
    bool Finished() const { return next >= commands.size(); }
    /// How long a wait holds at most before it gives up (logged as an error) and the script goes on.
    static constexpr std::uint64_t WaitLimitFrames = 60 * 120;
    /// The frames waited so far.
    std::uint64_t Delay() const { return delay; }
    const std::vector<Command>& Commands() const { return commands; }

    /// A press at the point now and its release a frame later, as a finger's tap.
    static void ScriptTap(ScriptedInput& input, std::uint64_t frame, Vec2 at);
    /// The screen point at (u, v) of the object's rectangle, from its bottom-left corner; none without a rectangle.
    static std::optional<Vec2> PointOn(const SceneObject& object, Vec2 fraction);
    /// Key names as InputCodes spells them ("A", "Digit1", "Escape", "Back", "F1").
    static Key KeyByName(std::string_view name);

private:
    bool Run(Platform& platform, ScriptedInput& input, const Command& command);

    std::vector<Command> commands;
    std::vector<std::string> errors;
    ConsoleRunner console;
    ConsoleReader consoleReader;
    std::size_t next = 0;
    std::uint64_t delay = 0;
    // The object the wait at `next` holds for, looked up again each frame it holds.
    std::optional<UiPathWatch> waitingFor;
    Vec2 held;
    bool holding = false;
};

} // namespace Engine
