#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Opens web pages and mail links with the system's opener, the address handed over whole as one argument,
/// never through a shell. Every opened address is recorded; without an opener (headless, offscreen, tests) that
/// record is all that happens. Main thread only.
class Links {
public:
    using Opener = std::function<bool(const std::string& address)>;

    /// Opens an http, https or mailto address. False, with a warning, for any other scheme, an address with
    /// spaces or control characters or longer than MaxLength, or when the system's opener fails.
    static bool Open(std::string_view address);
    /// A mailto address with the subject and body percent-encoded.
    static std::string MailTo(std::string_view address, std::string_view subject = {}, std::string_view body = {});
    /// Every address Open accepted, oldest first.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();

    /// The platform's: the system's opener, or none to record only.
    static void SetOpener(Opener opener);

    static constexpr std::size_t MaxLength = 4096;
};

} // namespace Engine
