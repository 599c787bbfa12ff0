/*
 * Turns a label's marked-up string into a flat list of styled runs in one left-to-right pass.
 * Parse keeps a stack of styles whose bottom entry is the plain style: an opening tag pushes an
 * altered copy of the top, and its closing tag pops it, which restores the surrounding style. Text
 * gathers in a buffer that is flushed just before the stack changes, so each run carries the style
 * in force while it was read.
 */
#include "Engine/Ui/RichText.h"

#include "Engine/Localisation/TextCase.h"

#include <charconv>
#include <cmath>

namespace Engine {

namespace {

enum class TagKind { Bold, Color, Size, AllCaps };

struct Style {
    // The tag that pushed this entry, and so the one whose closing tag may pop it. The bottom
    // entry's value is never compared, since Parse checks the stack's depth first.
    TagKind opened = TagKind::Bold;
    bool bold = false;
    bool allCaps = false;
    std::optional<Color> color;
    float sizeScale = 1;
    std::optional<float> size;
};

bool ParseNumber(std::string_view text, float& out) {
    if (text.empty()) {
        return false;
    }
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "40px". It also accepts "inf" and "nan", hence the finite test.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out) && out > 0 && out < 10000;
}

// Applies an opening tag's body ("b", "color=#FF0000", "size=120%") to a copy of `style`; false when it is none.
bool Open(std::string_view body, Style& style) {
    if (body == "b") {
        style.opened = TagKind::Bold;
        style.bold = true;
        return true;
    }
    if (body == "allcaps") {
        style.opened = TagKind::AllCaps;
        style.allCaps = true;
        return true;
    }
    if (body.starts_with("color=")) {
        Color color;
        if (!Color::TryParse(body.substr(6), color)) {
            return false;
        }
        style.opened = TagKind::Color;
        style.color = color;
        return true;
    }
    if (body.starts_with("size=")) {
        std::string_view value = body.substr(5);
        float number = 0;
        style.opened = TagKind::Size;
        if (value.ends_with('%')) {
            if (!ParseNumber(value.substr(0, value.size() - 1), number)) {
                return false;
            }
            style.sizeScale *= number / 100.0f;
            // A percentage inside an absolute size is folded into it: 150% within size 40 gives 60
            // at scale 1. With no absolute size, nested 150% and 50% multiply to a scale of 0.75.
            if (style.size) {
                style.size = *style.size * number / 100.0f;
                style.sizeScale = 1;
            }
            return true;
        }
        if (!ParseNumber(value, number)) {
            return false;
        }
        style.size = number;
        style.sizeScale = 1;
        return true;
    }
    return false;
}

bool Closes(std::string_view body, TagKind kind) {
    return (body == "/b" && kind == TagKind::Bold) || (body == "/color" && kind == TagKind::Color) ||
           (body == "/size" && kind == TagKind::Size) || (body == "/allcaps" && kind == TagKind::AllCaps);
}

} // namespace

std::vector<StyledRun> RichText::Parse(std::string_view text) {
    std::vector<StyledRun> runs;
    std::vector<Style> stack{Style{}};
    std::string pending;
    auto flush = [&] {
        if (!pending.empty()) {
            const Style& style = stack.back();
            std::string runText = style.allCaps ? TextCase::ToUpper(pending) : std::move(pending);
            runs.push_back({std::move(runText), style.bold, style.color, style.sizeScale, style.size});
            pending.clear();
        }
    };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t close = text[at] == '<' ? text.find('>', at + 1) : std::string_view::npos;
        std::size_t nextOpen = text.find('<', at + 1);
        // A '<' can open a tag only if its '>' comes before the next '<'. In "1 < 2 <b>" the first
        // one is therefore plain text.
        if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
            std::string_view body = text.substr(at + 1, close - at - 1);
            // Open works on a copy because it may have changed it before it fails on a bad number;
            // the copy is pushed only on success.
            Style opened = stack.back();
            bool isTag = false;
            if (stack.size() > 1 && Closes(body, stack.back().opened)) {
                flush();
                stack.pop_back();
                isTag = true;
            } else if (static_cast<int>(stack.size()) <= MaxDepth && Open(body, opened)) {
                flush();
                stack.push_back(opened);
                isTag = true;
            }
            if (isTag) {
                at = close + 1;
                continue;
            }
        }
        std::size_t end = nextOpen == std::string_view::npos ? text.size() : nextOpen;
        pending.append(text.substr(at, end - at));
        at = end;
    }
    flush();
    return runs;
}

std::vector<StyledRun> RichText::Plain(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    return {StyledRun{std::string(text), false, std::nullopt, 1, std::nullopt}};
}

} // namespace Engine
