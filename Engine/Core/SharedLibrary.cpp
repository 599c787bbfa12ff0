/*
 * Opens shared libraries with dlopen and reports failure as text, not exceptions: a failed open
 * leaves the handle null and the reason in problem. A lookup on a library that did not open
 * returns null and leaves problem alone, so the reason for the failed open survives.
 */
#include "Engine/Core/SharedLibrary.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <system_error>

namespace Engine {

SharedLibrary SharedLibrary::Open(const std::string& name) {
    SharedLibrary library;
    // Local: the library's names must not stand in for the game's or another library's.
    library.handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle == nullptr) {
        const char* error = dlerror();
        library.problem = error != nullptr ? error : fmt::format("{} cannot be loaded", name);
    }
    return library;
}

SharedLibrary SharedLibrary::OpenBesideExecutable(const std::string& fileName) {
    std::filesystem::path folder = ExecutableFolder();
    if (folder.empty()) {
        SharedLibrary library;
        library.problem = fmt::format("{}: the folder of the running game is unknown", fileName);
        return library;
    }
    // The joined path contains a slash, so dlopen opens that very file and does not search the
    // system's library folders.
    return Open((folder / fileName).string());
}

void* SharedLibrary::FindAddress(const char* symbol) {
    if (handle == nullptr) {
        return nullptr;
    }
    // Clears any older loader error, so the message read after a failed dlsym belongs to this
    // lookup.
    dlerror();
    void* address = dlsym(handle, symbol);
    if (address == nullptr) {
        const char* error = dlerror();
        problem = error != nullptr ? error : fmt::format("no {} in the library", symbol);
    }
    return address;
}

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

} // namespace Engine
