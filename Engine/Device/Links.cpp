/*
 * Checks an address before handing it to a replaceable opener, and builds mailto addresses with
 * percent-encoded parts. Open records an address that passes the check before the opener runs, so
 * the list also holds links the system then failed to open, but no refused ones. MailTo only
 * builds text: it opens nothing and leaves the length limit to Open.
 */
#include "Engine/Device/Links.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Engine {

namespace {

struct LinkState {
    Links::Opener opener;
    std::vector<std::string> opened;
};

LinkState& State() {
    static LinkState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
               return std::tolower(static_cast<unsigned char>(given)) == wanted;
           });
}

// A reason the address is refused, or empty.
std::string_view Refusal(std::string_view address) {
    if (address.size() > Links::MaxLength) {
        return "it is too long";
    }
    // Bytes from 0x80 up pass, so unencoded UTF-8 text is accepted.
    if (std::any_of(address.begin(), address.end(), [](char c) {
            auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7F;
        })) {
        return "it holds spaces or control characters";
    }
    constexpr std::array<std::string_view, 3> Schemes{"https://", "http://", "mailto:"};
    for (std::string_view scheme : Schemes) {
        if (StartsWithNoCase(address, scheme)) {
            return address.size() > scheme.size() ? "" : "it names nothing after its scheme";
        }
    }
    return "only http, https and mailto links are opened";
}

// Works byte by byte: a space becomes %20, and a two-byte UTF-8 character becomes two escapes.
void Encode(std::string& out, std::string_view text) {
    constexpr char Hex[] = "0123456789ABCDEF";
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(Hex[u >> 4]);
            out.push_back(Hex[u & 0xF]);
        }
    }
}

} // namespace

bool Links::Open(std::string_view address) {
    if (std::string_view why = Refusal(address); !why.empty()) {
        Log::Warning(fmt::format("link not opened: {} ({:.80})", why, address));
        return false;
    }
    LinkState& state = State();
    std::string link(address);
    state.opened.push_back(link);
    // Without an opener, recording the link counts as success.
    if (!state.opener) {
        Log::Info(fmt::format("link recorded, not opened (no desktop here): {}", link));
        return true;
    }
    if (!state.opener(link)) {
        Log::Warning(fmt::format("the system could not open the link {}", link));
        return false;
    }
    return true;
}

std::string Links::MailTo(std::string_view address, std::string_view subject, std::string_view body) {
    std::string out = "mailto:";
    Encode(out, address);
    // The @ of the address stays readable.
    for (std::size_t at = out.find("%40"); at != std::string::npos; at = out.find("%40", at + 1)) {
        // Done before the subject and body are added, so an @ in those stays %40. A literal "%40"
        // in the address is not touched, as Encode has already turned it into "%2540".
        out.replace(at, 3, "@");
    }
    char separator = '?';
    for (auto [key, value] :
         {std::pair{std::string_view("subject"), subject}, std::pair{std::string_view("body"), body}}) {
        // An empty value is left out and does not use up the '?', so a body without a subject
        // still starts with "?body=".
        if (!value.empty()) {
            out.push_back(separator);
            out.append(key);
            out.push_back('=');
            Encode(out, value);
            separator = '&';
        }
    }
    return out;
}

const std::vector<std::string>& Links::Opened() {
    return State().opened;
}

void Links::ClearOpened() {
    State().opened.clear();
}

void Links::SetOpener(Opener opener) {
    State().opener = std::move(opener);
}

} // namespace Engine
