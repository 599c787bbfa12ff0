#pragma once

#include <filesystem>
#include <string>

namespace Engine {

/// A shared library opened at run time, for what only some runs need (the window, sound decoding, symbolised
/// stack traces): a run that never needs it never pays for loading it and what it pulls in. Opened once and
/// kept to the process's end; never closed, so the functions taken from it stay valid.
class SharedLibrary {
public:
    /// Opens `name` through the system's library search; on failure the library is not open and Problem() says
    /// why (the loader's own words, which name the missing file or symbol).
    static SharedLibrary Open(const std::string& name);
    /// Opens `fileName` from the folder of the running executable, where the build puts the game's own modules.
    static SharedLibrary OpenBesideExecutable(const std::string& fileName);

    bool IsOpen() const { return handle != nullptr; }
    const std::string& Problem() const { return problem; }

    /// The function `symbol` as `Function` (a function pointer type), or null (Problem() then says why).
    template <class Function>
    Function Find(const char* symbol) {
        return reinterpret_cast<Function>(FindAddress(symbol));
    }

private:
    void* FindAddress(const char* symbol);

    void* handle = nullptr;
    std::string problem;
};

/// The folder of the running executable (empty when the system does not say).
std::filesystem::path ExecutableFolder();

} // namespace Engine
