/*
 * Turns styled runs into placed pieces of text in three passes. Split cuts the runs into words,
 * spaces and breaks and measures them; LineBreaker gathers these into lines no wider than the
 * limit; Build then finds each line's height and baseline, aligns the lines in the box and joins
 * neighbours of one style into a single run. Atoms refer to their style by its index in a shared
 * list, which has to stay in place until the layout is done.
 */
#include "Engine/Ui/TextLayout.h"

#include "Engine/Core/Utf8.h"
#include "Engine/Ui/TextMetrics.h"

#include <algorithm>

namespace Engine {

namespace {

// Equality over all fields lets Split reuse an entry, so equal indexes mean equal looks, also
// across separate source runs.
struct RunStyle {
    FontFace face;
    float size;
    std::optional<Color> color;
    bool operator==(const RunStyle&) const = default;
};

enum class AtomKind { Word, Space, Break };

struct Atom {
    AtomKind kind = AtomKind::Word;
    std::string text;
    int style = 0;
    float width = 0;
    bool joinsPrevious = false; // a word that goes on the word before it, with no space between
};

struct Line {
    std::vector<Atom> atoms;
    float width = 0; // without trailing spaces
};

FontFace FaceFor(FontFace base, bool bold) {
    return bold && base == FontFace::Sans ? FontFace::SansBold : base;
}

// Fills `styles` with the distinct looks it meets and returns atoms that index into it. A run's
// explicit size replaces the label's size; otherwise the label's size is multiplied by the run's
// scale.
std::vector<Atom> Split(const std::vector<StyledRun>& runs, const TextStyle& style, std::vector<RunStyle>& styles) {
    std::vector<Atom> atoms;
    for (const StyledRun& run : runs) {
        RunStyle runStyle{FaceFor(style.face, run.bold), run.size ? *run.size : style.size * run.sizeScale, run.color};
        auto found = std::find(styles.begin(), styles.end(), runStyle);
        int index = static_cast<int>(found - styles.begin());
        if (found == styles.end()) {
            styles.push_back(runStyle);
        }
        Utf8::ForEach(run.text, [&](char32_t point, std::size_t at, std::size_t length) {
            AtomKind kind = point == U'\n'                    ? AtomKind::Break
                            : point == U' ' || point == U'\t' ? AtomKind::Space
                                                              : AtomKind::Word;
            std::string_view bytes = std::string_view(run.text).substr(at, length);
            // Writes the replacement character's own UTF-8 bytes, so the stored text stays valid
            // even where the source bytes were not.
            if (point == Utf8::Replacement) {
                bytes = "\xEF\xBF\xBD";
            }
            // Dropped, so "\r\n" counts as one break.
            if (point == U'\r') {
                return;
            }
            // Breaks are not merged: two in a row have to give an empty line between them.
            bool extend =
                !atoms.empty() && kind != AtomKind::Break && atoms.back().kind == kind && atoms.back().style == index;
            if (extend) {
                atoms.back().text.append(kind == AtomKind::Space ? " " : bytes);
                return;
            }
            Atom atom{kind, std::string(kind == AtomKind::Space ? " " : bytes), index, 0, false};
            // A style change inside a word makes two atoms with no space between them; the flag
            // keeps the line breaker from parting them there.
            atom.joinsPrevious = kind == AtomKind::Word && !atoms.empty() && atoms.back().kind == AtomKind::Word;
            atoms.push_back(std::move(atom));
        });
    }
    // Measured only once each atom is complete, because kerning and Arabic joining depend on the
    // neighbouring characters.
    for (Atom& atom : atoms) {
        const RunStyle& s = styles[static_cast<size_t>(atom.style)];
        atom.width = atom.kind == AtomKind::Break ? 0 : TextMetrics::Width(s.face, s.size, atom.text);
    }
    return atoms;
}

// Fills `current` atom by atom and moves it to `lines` at each break. Unsplit words use the widths
// measured before.
class LineBreaker {
public:
    LineBreaker(const std::vector<RunStyle>& runStyles, float maxWidth) : styles(runStyles), limit(maxWidth) {}

    void Add(const std::vector<Atom>& atoms) {
        for (size_t i = 0; i < atoms.size();) {
            const Atom& atom = atoms[i];
            if (atom.kind == AtomKind::Break) {
                EndLine(false);
                ++i;
                continue;
            }
            if (atom.kind == AtomKind::Space) {
                // Spaces are left out at the start of a wrapped line, but kept as an indent after
                // a break in the text.
                if (!(wrapped && current.atoms.empty())) {
                    Append(atom);
                }
                ++i;
                continue;
            }
            size_t end = i + 1;
            float width = atom.width;
            while (end < atoms.size() && atoms[end].joinsPrevious) {
                width += atoms[end].width;
                ++end;
            }
            AddWord(atoms, i, end, width);
            i = end;
        }
        // Closes the last line even when it is empty, so "a\n" gives two lines.
        EndLine(false);
    }

    std::vector<Line> lines;

private:
    bool Wraps() const { return limit > 0; }

    void AddWord(const std::vector<Atom>& atoms, size_t begin, size_t end, float width) {
        // With a limit of 100, a line of 60, a space of 10 and a word of 40 make 110, so the word
        // moves down. A line holding only spaces has width 0 and is not wrapped, which would leave
        // a blank line.
        if (Wraps() && current.width > 0 && Pending() + width > limit) {
            EndLine(true);
        }
        if (Wraps() && width > limit) {
            for (size_t i = begin; i < end; ++i) {
                AddByCharacter(atoms[i]);
            }
            return;
        }
        for (size_t i = begin; i < end; ++i) {
            Append(atoms[i]);
        }
    }

    // A word wider than the box: as many characters on each line as fit, at least one.
    void AddByCharacter(const Atom& atom) {
        const RunStyle& s = styles[static_cast<size_t>(atom.style)];
        Atom piece{AtomKind::Word, {}, atom.style, 0, false};
        Utf8::ForEach(atom.text, [&](char32_t, std::size_t at, std::size_t length) {
            std::string next = piece.text + atom.text.substr(at, length);
            float nextWidth = TextMetrics::Width(s.face, s.size, next);
            // Without the second condition, a box narrower than one character would end lines
            // without placing anything on them.
            if (Pending() + nextWidth > limit && (current.width > 0 || !piece.text.empty())) {
                if (!piece.text.empty()) {
                    Append(piece);
                }
                EndLine(true);
                piece.text = atom.text.substr(at, length);
                piece.width = TextMetrics::Width(s.face, s.size, piece.text);
                return;
            }
            piece.text = std::move(next);
            piece.width = nextWidth;
        });
        if (!piece.text.empty()) {
            Append(piece);
        }
    }

    // The width the line has with its trailing spaces, where the next word would start.
    float Pending() const { return current.width + trailingSpaces; }

    void Append(const Atom& atom) {
        if (atom.kind == AtomKind::Space) {
            trailingSpaces += atom.width;
        } else {
            // Spaces count only once a word follows them, so the line's width leaves out trailing
            // ones and alignment ignores them.
            current.width += trailingSpaces + atom.width;
            trailingSpaces = 0;
        }
        current.atoms.push_back(atom);
    }

    void EndLine(bool byWrap) {
        while (!current.atoms.empty() && current.atoms.back().kind == AtomKind::Space) {
            current.atoms.pop_back();
        }
        lines.push_back(std::move(current));
        current = {};
        trailingSpaces = 0;
        wrapped = byWrap;
    }

    // Held by reference: the list must outlive the breaker.
    const std::vector<RunStyle>& styles;
    float limit;
    Line current;
    float trailingSpaces = 0;
    bool wrapped = false;
};

} // namespace

TextLayout TextLayout::Build(const std::vector<StyledRun>& runs, const TextStyle& style, Vec2 box) {
    TextLayout layout;
    std::vector<RunStyle> styles;
    std::vector<Atom> atoms = Split(runs, style, styles);
    // Empty text has no lines, and its size stays zero.
    if (atoms.empty()) {
        return layout;
    }
    LineBreaker breaker(styles, style.wrap ? box.x : 0);
    breaker.Add(atoms);

    struct LineBox {
        float ascent;
        float height;
    };
    std::vector<LineBox> boxes;
    float total = 0;
    for (const Line& line : breaker.lines) {
        // An empty line has no atoms to measure, so it takes the label's own face and size.
        LineBox lineBox{TextMetrics::Ascent(style.face, style.size), TextMetrics::LineHeight(style.face, style.size)};
        if (!line.atoms.empty()) {
            lineBox = {0, 0};
            for (const Atom& atom : line.atoms) {
                const RunStyle& s = styles[static_cast<size_t>(atom.style)];
                lineBox.ascent = std::max(lineBox.ascent, TextMetrics::Ascent(s.face, s.size));
                lineBox.height = std::max(lineBox.height, TextMetrics::LineHeight(s.face, s.size));
            }
        }
        lineBox.height *= style.lineSpacing;
        boxes.push_back(lineBox);
        total += lineBox.height;
        layout.size.x = std::max(layout.size.x, line.width);
    }
    layout.size.y = total;
    layout.lineCount = static_cast<int>(breaker.lines.size());

    Vec2 align = AlignmentFactor(style.alignment);
    // Distance down from the box's top: with a box of 100, text of 60 and a factor of 0.5 it is
    // 20. Text taller than the box gives a negative distance and sticks out above unless the
    // factor is 1.
    float top = (box.y - total) * (1 - align.y);
    for (size_t l = 0; l < breaker.lines.size(); ++l) {
        const Line& line = breaker.lines[l];
        float x = (box.x - line.width) * align.x;
        for (size_t i = 0; i < line.atoms.size();) {
            const Atom& first = line.atoms[i];
            std::string text = first.text;
            size_t end = i + 1;
            while (end < line.atoms.size() && line.atoms[end].style == first.style) {
                text += line.atoms[end].text;
                ++end;
            }
            const RunStyle& s = styles[static_cast<size_t>(first.style)];
            // Measured again as one string, since kerning between the joined atoms can change the
            // sum. This must come before the text is moved into the run.
            float width = TextMetrics::Width(s.face, s.size, text);
            // Puts all runs of a line on one baseline: where the line's ascent is 30 and the run's
            // is 20, the run starts 10 lower. Negated because y points up.
            float y = -(top + (boxes[l].ascent - TextMetrics::Ascent(s.face, s.size)));
            layout.runs.push_back({std::move(text), s.face, s.size, s.color, {x, y}, width});
            x += width;
            i = end;
        }
        top += boxes[l].height;
    }
    return layout;
}

} // namespace Engine
