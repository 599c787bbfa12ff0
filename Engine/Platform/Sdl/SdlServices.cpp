/*
 * Connects the haptics and links services to SDL: vibration goes to a game controller, addresses
 * to SDL's URL opener. Installing only registers the callbacks; the controller subsystem starts
 * with the first rumble, and the pad opened then stays in one static record for later rumbles.
 * Removing clears the callbacks first, then closes the pad and quits the subsystem.
 */
#include "Engine/Platform/Sdl/SdlServices.h"

#include "Engine/Core/Log.h"
#include "Engine/Device/Haptics.h"
#include "Engine/Device/Links.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

struct Controller {
    // Set before the start is tried, so a failed start is logged once and not repeated until the
    // services are removed.
    bool started = false;
    SDL_GameController* pad = nullptr;
};

Controller& Pad() {
    static Controller controller;
    return controller;
}

// The open controller, or the first one connected now; null when there is none.
SDL_GameController* FindController() {
    Controller& c = Pad();
    if (!c.started) {
        c.started = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Info(fmt::format("no game controller vibration: {}", SDL_GetError()));
            return nullptr;
        }
    }
    // An unplugged pad fails this test; it is closed below and the scan takes the first controller
    // that opens.
    if (c.pad != nullptr && SDL_GameControllerGetAttached(c.pad) == SDL_TRUE) {
        return c.pad;
    }
    if (c.pad != nullptr) {
        SDL_GameControllerClose(c.pad);
        c.pad = nullptr;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) == SDL_TRUE) {
            c.pad = SDL_GameControllerOpen(i);
            if (c.pad != nullptr) {
                break;
            }
        }
    }
    return c.pad;
}

void Rumble(const Haptics::Rumble& rumble) {
    SDL_GameController* pad = FindController();
    if (pad == nullptr) {
        return;
    }
    // The clamp keeps the product within 16 bits: a level of 0.5 becomes 32768, and 1.7 becomes
    // 65535.
    auto motor = [](float level) { return static_cast<Uint16>(std::lround(std::clamp(level, 0.0f, 1.0f) * 65535)); };
    // Seconds to milliseconds, 0.25 giving 250; a negative length becomes 0 before the unsigned
    // cast.
    auto ms = static_cast<Uint32>(std::lround(std::max(rumble.seconds, 0.0f) * 1000));
    SDL_GameControllerRumble(pad, motor(rumble.low), motor(rumble.high), ms);
}

bool OpenUrl(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning(fmt::format("no opener for {}: {}", address, SDL_GetError()));
        return false;
    }
    return true;
}

} // namespace

void InstallSdlServices(bool openLinks) {
    Haptics::SetMotor(Rumble);
    Links::SetOpener(openLinks ? Links::Opener(OpenUrl) : Links::Opener());
}

void RemoveSdlServices() {
    Haptics::SetMotor(nullptr);
    Links::SetOpener(nullptr);
    Controller& c = Pad();
    if (c.pad != nullptr) {
        SDL_GameControllerClose(c.pad);
        c.pad = nullptr;
    }
    if (c.started) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        c.started = false;
    }
}

} // namespace Engine
