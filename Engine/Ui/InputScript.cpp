#include "Engine/Ui/InputScript.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Device/FileSystem.h"
#include "Engine/Loop/FrameLoop.h"
#include "Engine/Platform/Platform.h"
#include "Engine/Render/Screen.h"
#include "Engine/Ui/CanvasGroup.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Selectable.h"
#include "Engine/Ui/UiPath.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <csignal>
#include <fmt/format.h>
#include <sstream>
#include <utility>

namespace Engine {

namespace {

// The result is a view into the caller's characters, so it lives only as long as they do. Text
// made only of blanks comes back empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// The next word, and the rest after its blank.
std::pair<std::string_view, std::string_view> Word(std::string_view text) {
    // Trimming first keeps a leading blank from giving an empty word: " 30 click A/B" splits into
    // "30" and "click A/B". Blanks inside the rest stay, so paths and typed text may hold them.
    text = Trim(text);
    auto blank = text.find_first_of(" \t");
    if (blank == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, blank), Trim(text.substr(blank + 1))};
}

// The whole text has to be the number: "12x" stops at the x and fails, and so does an empty text.
// For an unsigned type a minus sign fails too.
template <class N>
bool Number(std::string_view text, N& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// Needs the number to run to the very end of the text. "0.5" passes, while "0.5x", an empty text
// and "0.5 " with its trailing blank fail, which is why callers trim first.
bool Float(std::string_view text, float& out) {
    std::istringstream in{std::string(text)};
    in >> out;
    return !in.fail() && in.eof();
}

/// The line as it can be shown on one line of the log: control characters as \xNN.
std::string Shown(std::string_view line) {
    std::string shown;
    for (char c : line) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; as unsigned they stay whole, so UTF-8 text is shown unchanged. A tab becomes
        // \x09.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += fmt::format("\\x{:02x}", byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

/// Any but a tab, once the blanks around the line (and a Windows line end) are trimmed.
bool HasControlCharacter(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7f;
    });
}

/// A script longer than this is no session of a player.
constexpr std::size_t MaxScriptBytes = std::size_t{16} << 20;

// Parse refuses a verb that is not listed here, and Run takes whatever its branches do not match
// as a shot. A new verb therefore needs its own branch in Run or RunDue, and a place in
// StandsAlone if it has no argument.
constexpr std::array<std::string_view, 15> Verbs{"click",   "tap",   "key",    "type",    "print",
                                                 "shot",    "press", "move",   "release", "wait",
                                                 "console", "pause", "resume", "quit",    "kill"};

/// The verbs that take no argument.
bool StandsAlone(std::string_view verb) {
    // This only excuses a missing argument: "release now" still parses, and Run ignores the extra
    // word.
    return verb == "release" || verb == "pause" || verb == "resume" || verb == "quit" || verb == "kill";
}

// Shown on the screen (not slid off it) and, when it is a control, taking input.
bool IsReady(const SceneObject& object) {
    // Faded out whole (a warning banner while off) is not there for the player either.
    if (!UiPath::IsShown(object) || CanvasGroup::At(object).alpha <= 0) {
        return false;
    }
    if (auto centre = UiPath::Centre(object)) {
        const Vec2 screen = Screen::Size();
        if (centre->x < 0 || centre->y < 0 || centre->x > screen.x || centre->y > screen.y) {
            return false;
        }
    }
    auto control = object.GetComponent<Selectable>();
    return !control || control->IsInteractable();
}

} // namespace

InputScript InputScript::Parse(std::istream& text, std::string_view source) {
    InputScript script;
    std::string line;
    int number = 0;
    while (std::getline(text, line)) {
        ++number;
        std::string_view rest = Trim(line);
        if (rest.empty() || rest.front() == '#') {
            continue;
        }
        // These words are views into line, which the next getline overwrites; the command gets its
        // own copies of the verb and argument.
        auto [frameText, afterFrame] = Word(rest);
        auto [verb, argument] = Word(afterFrame);
        Command command{0, std::string(verb), std::string(argument), number};
        std::string problem;
        // Tested before the others because their messages quote words of the line as they stand; a
        // control character in one would reach the log unescaped.
        if (HasControlCharacter(rest)) {
            // The frame is filled in by this test itself, so a command that gets past it already
            // carries its number.
            problem = "holds a control character";
        } else if (!Number(frameText, command.frame)) {
            problem = fmt::format("\"{}\" is not a frame number", frameText);
        } else if (std::find(Verbs.begin(), Verbs.end(), verb) == Verbs.end()) {
            problem = fmt::format("unknown command \"{}\"", verb);
        } else if (argument.empty() && !StandsAlone(verb)) {
            problem = fmt::format("{} needs an argument", verb);
        } else {
            script.commands.push_back(std::move(command));
            continue;
        }
        // Quotes the line untrimmed, so a Windows line end shows up as \x0d.
        script.errors.push_back(fmt::format("line {}: {}: \"{}\"", number, problem, Shown(line)));
        Log::Error(source.empty() ? fmt::format("input: {}", script.errors.back())
                                  : fmt::format("input: {}: {}", source, script.errors.back()));
    }
    // Frames run in order; a script written out of order still plays by frame, keeping line order within one.
    std::stable_sort(script.commands.begin(), script.commands.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return script;
}

bool InputScript::Load(const std::filesystem::path& file, InputScript& script) {
    std::vector<std::uint8_t> bytes;
    try {
        // When the read throws, script keeps its former contents.
        bytes = FileSystem::ReadAll(file, MaxScriptBytes);
    } catch (const FileError& error) {
        Log::Error(fmt::format("input: {}", error.what()));
        return false;
    }
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    // Replaces the whole object, including the console runner, the reader and the playing
    // position, so the runners have to be set after Load. This happens even when Load then returns
    // false for a bad line, leaving the readable commands in script.
    script = Parse(in, file.string());
    if (!script.errors.empty()) {
        return false;
    }
    Log::Info(fmt::format("input: {} commands from {}", script.commands.size(), file.string()));
    return true;
}

bool InputScript::RunDue(Platform& platform, std::uint64_t frame) {
    auto input = platform.GetScriptedInput();
    if (!input) {
        input = std::make_shared<ScriptedInput>();
        platform.SetScriptedInput(input);
    }
    bool shot = false;
    while (next < commands.size() && commands[next].frame + delay <= frame) {
        const Command& command = commands[next];
        if (command.verb == "wait") {
            const std::uint64_t due = command.frame + delay;
            // "PATH = TEXT" also waits for the object's text.
            const std::string_view argument = command.argument;
            const std::size_t equals = argument.find(" = ");
            const std::string_view path = equals == std::string_view::npos ? argument : argument.substr(0, equals);
            if (!waitingFor || waitingFor->Path() != path) {
                waitingFor.emplace(path);
            }
            auto object = waitingFor->Find();
            if (object && IsReady(*object) &&
                (equals == std::string_view::npos || UiPath::Text(*object) == argument.substr(equals + 3))) {
                Log::Info(fmt::format("input: waited {} frames for {}", frame - due, command.argument));
            } else if (frame - due < WaitLimitFrames) {
                return shot;
            } else {
                Log::Error(fmt::format("input: line {}: {} was not ready within {} frames", command.line,
                                       command.argument, WaitLimitFrames));
            }
            delay += frame - due;
            ++next;
            waitingFor.reset();
            continue;
        }
        shot = Run(platform, *input, commands[next++]) || shot;
    }
    return shot;
}

void InputScript::ScriptTap(ScriptedInput& input, std::uint64_t frame, Vec2 at) {
    input.AtFrame(frame).Press(MouseButton::Left, at).AtFrame(frame + 1).Release(MouseButton::Left, at);
}

std::optional<Vec2> InputScript::PointOn(const SceneObject& object, Vec2 fraction) {
    auto rect = RectTransform::Of(object);
    if (!rect) {
        return std::nullopt;
    }
    // The fraction is not clamped: on a box from (100, 200) to (300, 600), (0.5, 0.9) gives (200,
    // 560), and a U of 1.5 gives x = 400, right of the box.
    const Rect box = rect->GetWorldRect();
    return box.min + Vec2{box.Size().x * fraction.x, box.Size().y * fraction.y};
}

Key InputScript::KeyByName(std::string_view name) {
    // Built once, on the first call. The loops count up from Key::A, Key::Digit0 and Key::F1, so
    // each of those ranges must stay contiguous in the enum: "C" is Key::A + 2 and "F5" is Key::F1
    // + 4. Names match exactly, including case.
    static const auto names = [] {
        std::vector<std::pair<std::string, Key>> table;
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            table.emplace_back(std::string(1, letter), static_cast<Key>(static_cast<int>(Key::A) + (letter - 'A')));
        }
        for (int digit = 0; digit <= 9; ++digit) {
            table.emplace_back(fmt::format("Digit{}", digit), static_cast<Key>(static_cast<int>(Key::Digit0) + digit));
        }
        for (int f = 1; f <= 12; ++f) {
            table.emplace_back(fmt::format("F{}", f), static_cast<Key>(static_cast<int>(Key::F1) + f - 1));
        }
        const std::pair<const char*, Key> named[] = {{"Space", Key::Space},
                                                     {"Enter", Key::Enter},
                                                     {"Escape", Key::Escape},
                                                     {"Backspace", Key::Backspace},
                                                     {"Tab", Key::Tab},
                                                     {"Delete", Key::Delete},
                                                     {"Home", Key::Home},
                                                     {"End", Key::End},
                                                     {"PageUp", Key::PageUp},
                                                     {"PageDown", Key::PageDown},
                                                     {"Left", Key::Left},
                                                     {"Right", Key::Right},
                                                     {"Up", Key::Up},
                                                     {"Down", Key::Down},
                                                     {"LeftShift", Key::LeftShift},
                                                     {"RightShift", Key::RightShift},
                                                     {"LeftControl", Key::LeftControl},
                                                     {"RightControl", Key::RightControl},
                                                     {"LeftAlt", Key::LeftAlt},
                                                     {"RightAlt", Key::RightAlt},
                                                     {"Minus", Key::Minus},
                                                     {"Equals", Key::Equals},
                                                     {"Comma", Key::Comma},
                                                     {"Period", Key::Period},
                                                     {"Slash", Key::Slash},
                                                     {"Backquote", Key::Backquote},
                                                     {"Back", Key::Back}};
        for (const auto& [text, key] : named) {
            table.emplace_back(text, key);
        }
        return table;
    }();
    for (const auto& [text, key] : names) {
        if (text == name) {
            return key;
        }
    }
    return Key::Unknown;
}

bool InputScript::Run(Platform& platform, ScriptedInput& input, const Command& command) {
    // Scripted events are due by the engine's frame count, which the run's frame number need not equal.
    const std::uint64_t now = Time::FrameCount();
    const std::string& argument = command.argument;
    // Comes before the general print, so an argument starting with "console " is never looked up
    // as an object path. The prefix is 8 characters long.
    if (command.verb == "print" && argument.starts_with("console ")) {
        const std::string name(Trim(std::string_view(argument).substr(8)));
        const auto value = consoleReader ? consoleReader(name) : std::nullopt;
        if (!value) {
            Log::Error(fmt::format("input: line {}: no console value {} now", command.line, name));
        } else {
            Log::Info(fmt::format("input: console {} = \"{}\"", name, *value));
        }
        return false;
    }
    if (command.verb == "click" || command.verb == "print") {
        auto object = UiPath::Find(argument);
        if (!object) {
            Log::Error(fmt::format("input: line {}: no object at {}", command.line, argument));
            return false;
        }
        if (command.verb == "print") {
            auto text = UiPath::Text(*object);
            Log::Info(fmt::format("input: {} = \"{}\" ({})", argument, text.value_or(""),
                                  UiPath::IsShown(*object) ? "shown" : "hidden"));
            return false;
        }
        auto centre = UiPath::Centre(*object);
        // A missing centre is tested first, and the message tells the two cases apart. Being
        // disabled is no obstacle here: the tap is queued all the same.
        if (!centre || !UiPath::IsShown(*object)) {
            Log::Error(fmt::format("input: line {}: {} is {}", command.line, argument,
                                   centre ? "hidden" : "not on the screen"));
            return false;
        }
        ScriptTap(input, now, *centre);
        Log::Info(fmt::format("input: click {} at {:.0f} {:.0f}", argument, centre->x, centre->y));
        return false;
    }
    if (command.verb == "kill") {
        // The process stops here as a crash or a kill -9 would stop it: no quit, no destruction, no save.
        Log::Info("input: kill");
        std::raise(SIGKILL);
    }
    if (command.verb == "pause" || command.verb == "resume") {
        // As the platform reports the app going to the background and coming back.
        if (command.verb == "pause") {
            input.AtFrame(now).Pause();
        } else {
            input.AtFrame(now).Resume();
        }
        Log::Info("input: " + command.verb);
        return false;
    }
    if (command.verb == "quit") {
        // The loop in RunDue does not stop for this, so later commands due in the same frame still
        // run.
        FrameLoop::Current().RequestQuit();
        Log::Info("input: quit");
        return false;
    }
    if (command.verb == "console") {
        // An empty std::function throws when called, so the runner is tested first.
        if (!console || !console(argument)) {
            Log::Error(fmt::format("input: line {}: console {} did nothing", command.line, argument));
        } else {
            Log::Info(fmt::format("input: console {}", argument));
        }
        return false;
    }
    if (command.verb == "release") {
        if (!holding) {
            Log::Error(fmt::format("input: line {}: release without a press", command.line));
            return false;
        }
        input.AtFrame(now).Release(MouseButton::Left, held);
        holding = false;
        Log::Info(fmt::format("input: release at {:.0f} {:.0f}", held.x, held.y));
        return false;
    }
    if (command.verb == "press" || command.verb == "move") {
        // U and V are the last two words: the path before them may hold blanks ("Handle Slide Area").
        const std::string_view whole = Trim(argument);
        // Splits from the right: in "Yoke/Slider 0.5 0.9" the last blank is at 15 and the one
        // before at 11, giving "0.5" and "0.9". With fewer than three words a part stays empty and
        // Float refuses it. Two spaces between U and V leave U empty and are refused as well.
        const std::size_t vStart = whole.find_last_of(' ');
        const std::size_t uStart = vStart == std::string_view::npos ? vStart : whole.find_last_of(' ', vStart - 1);
        const std::string_view path = uStart == std::string_view::npos ? whole : Trim(whole.substr(0, uStart));
        const std::string_view uText =
            uStart == std::string_view::npos ? std::string_view() : whole.substr(uStart + 1, vStart - uStart - 1);
        const std::string_view vText = vStart == std::string_view::npos ? std::string_view() : whole.substr(vStart + 1);
        Vec2 fraction;
        if (!Float(uText, fraction.x) || !Float(Trim(vText), fraction.y)) {
            Log::Error(
                fmt::format("input: line {}: {} needs PATH U V, not \"{}\"", command.line, command.verb, argument));
            return false;
        }
        auto object = UiPath::Find(path);
        auto at = object ? PointOn(*object, fraction) : std::nullopt;
        // at is empty whenever object is, so testing it first keeps IsShown from dereferencing a
        // null object.
        if (!at || !UiPath::IsShown(*object)) {
            Log::Error(fmt::format("input: line {}: {} is {}", command.line, path,
                                   !object ? "not there" : (at ? "hidden" : "not on the screen")));
            return false;
        }
        if (command.verb == "press") {
            if (holding) {
                // A second press without a release lifts the pointer at its last point first, so
                // the queued events keep presses and releases paired.
                input.AtFrame(now).Release(MouseButton::Left, held);
            }
            input.AtFrame(now).Press(MouseButton::Left, *at);
            holding = true;
        } else if (!holding) {
            Log::Error(fmt::format("input: line {}: move without a press", command.line));
            return false;
        } else {
            input.AtFrame(now).MovePointer(*at);
        }
        // Reached by a successful press or move alone; a later release happens at this point, even
        // if the object has moved since.
        held = *at;
        Log::Info(fmt::format("input: {} {} at {:.0f} {:.0f}", command.verb, path, at->x, at->y));
        return false;
    }
    if (command.verb == "tap") {
        auto [xText, yText] = Word(argument);
        Vec2 at;
        // Word leaves everything after X in yText, so a third word makes Float fail and the tap is
        // refused.
        if (!Float(xText, at.x) || !Float(Trim(yText), at.y)) {
            Log::Error(fmt::format("input: line {}: tap needs X Y, not \"{}\"", command.line, argument));
            return false;
        }
        ScriptTap(input, now, at);
        Log::Info(fmt::format("input: tap {:.0f} {:.0f}", at.x, at.y));
        return false;
    }
    if (command.verb == "key") {
        Key key = KeyByName(argument);
        if (key == Key::Unknown) {
            Log::Error(fmt::format("input: line {}: unknown key {}", command.line, argument));
            return false;
        }
        // The release falls on the following frame, so the key is down across a frame boundary.
        input.AtFrame(now).Press(key).AtFrame(now + 1).Release(key);
        Log::Info(fmt::format("input: key {}", argument));
        return false;
    }
    if (command.verb == "type") {
        // Parse has trimmed the argument, so typed text cannot begin or end with a blank; blanks
        // inside it are kept.
        input.AtFrame(now).Type(argument);
        Log::Info(fmt::format("input: type \"{}\"", argument));
        return false;
    }
    // What is left here is shot: Parse admits only listed verbs, and RunDue handles wait itself.
    // The true result travels up through RunDue to tell its caller that this frame is wanted.
    platform.RequestScreenshot(argument);
    Log::Info(fmt::format("input: shot {}", argument));
    return true;
}

} // namespace Engine
