/*
 * Splits marked-up label text into runs of uniform style. A scanner walks the string from left to
 * right, passes what stands between angle brackets to a tag reader, and tracks open tags with two
 * small stacks (colour, size) and two counters (bold, italic). Parse collects the runs and Strip
 * joins their text, so both agree on what counts as markup. Runs are views into the caller's
 * string, which must outlive them unchanged.
 */
#include "platform/ui/RichText.h"

#include <array>

namespace sg {

namespace {

// Red sits in the top byte and alpha in the lowest: orange, 0xffa500ff, is red 255, green 165,
// blue 0, alpha 255.
struct NamedColor {
    const char* name;
    uint32_t rgba;
};

// The colour names rich text has always accepted.
constexpr NamedColor kNamed[] = {
    {"aqua", 0x00ffffff},    {"black", 0x000000ff},    {"blue", 0x0000ffff},      {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},    {"darkblue", 0x0000a0ff}, {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},
    {"grey", 0x808080ff},    {"gray", 0x808080ff},     {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff}, {"maroon", 0x800000ff},   {"navy", 0x000080ff},      {"olive", 0x808000ff},
    {"orange", 0xffa500ff},  {"purple", 0x800080ff},   {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},
    {"teal", 0x008080ff},    {"white", 0xffffffff},    {"yellow", 0xffff00ff},
};

Vec4 FromRgba(uint32_t v) {
    return Vec4(float((v >> 24) & 0xff), float((v >> 16) & 0xff), float((v >> 8) & 0xff), float(v & 0xff)) /
           255.0f;
}

// Returns -1 for anything but a hex digit, which ParseColor takes as a malformed colour.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote character from counting as both ends. Unpaired or mixed
    // quotes stay, and the value then fails to parse.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class TagKind { None, Color, Bold, Italic, Size };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    Vec4 color{1.0f};
    int size = 0;
};

// The tag spelled by `body` (the text between < and >), or kind None.
Tag ReadTag(std::string_view body) {
    Tag t;
    // Closing names must match exactly; "/b " with a space has no kind and so remains visible
    // text.
    if (!body.empty() && body[0] == '/') {
        t.closing = true;
        body.remove_prefix(1);
        if (body == "color")
            t.kind = TagKind::Color;
        else if (body == "b")
            t.kind = TagKind::Bold;
        else if (body == "i")
            t.kind = TagKind::Italic;
        else if (body == "size")
            t.kind = TagKind::Size;
        return t;
    }
    if (body == "b")
        t.kind = TagKind::Bold;
    else if (body == "i")
        t.kind = TagKind::Italic;
    else if (body.rfind("color=", 0) == 0) {
        // A colour that does not parse leaves the kind at None, so the whole tag is shown as
        // written.
        if (RichText::ParseColor(Unquote(body.substr(6)), t.color)) t.kind = TagKind::Color;
    } else if (body.rfind("size=", 0) == 0) {
        std::string_view n = Unquote(body.substr(5));
        int v = 0;
        // One to four digits, so 9999 is the largest size; signs, units and a plain 0 are refused.
        bool ok = !n.empty() && n.size() < 5;
        for (char c : n) {
            if (c < '0' || c > '9')
                ok = false;
            else
                v = v * 10 + (c - '0');
        }
        if (ok && v > 0) {
            t.kind = TagKind::Size;
            t.size = v;
        }
    }
    return t;
}

// Walks the markup, calling emit(slice, style) for each run of visible text.
template <class Emit>
void Scan(std::string_view text, const Vec4& baseColor, int baseSize, Emit&& emit) {
    // The 17th nested colour or size tag does not fit its stack and is left in the text.
    constexpr size_t kDepth = 16;
    std::array<Vec4, kDepth> colors;
    std::array<int, kDepth> sizes;
    size_t colorDepth = 0, sizeDepth = 0;
    // Counters rather than flags: in <b><b>x</b>y</b> the y is still bold. Each kind is tracked
    // separately, so tags of different kinds may overlap without nesting properly.
    int bold = 0, italic = 0;
    auto style = [&] {
        TextRun r;
        r.color = colorDepth ? colors[colorDepth - 1] : baseColor;
        r.size = sizeDepth ? sizes[sizeDepth - 1] : baseSize;
        r.bold = bold > 0;
        r.italic = italic > 0;
        return r;
    };
    // runStart is the first character not yet emitted, i the scan position.
    size_t runStart = 0, i = 0;
    auto flush = [&](size_t end) {
        if (end > runStart) {
            TextRun r = style();
            r.text = text.substr(runStart, end - runStart);
            emit(r);
        }
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        // With no '>' ahead there can be no further tag; the rest goes out in the final flush.
        if (close == std::string_view::npos) break;
        Tag tag = ReadTag(text.substr(i + 1, close - i - 1));
        // This switch only decides whether the tag can take effect. The style changes in the
        // second one, after flush, because the text before the tag must go out in the old style.
        bool applied = true;
        switch (tag.kind) {
            case TagKind::None:
                applied = false;
                break;
            case TagKind::Color:
                if (tag.closing)
                    applied = colorDepth > 0;
                else
                    applied = colorDepth < kDepth;
                break;
            case TagKind::Size:
                if (tag.closing)
                    applied = sizeDepth > 0;
                else
                    applied = sizeDepth < kDepth;
                break;
            case TagKind::Bold:
                applied = !tag.closing || bold > 0;
                break;
            case TagKind::Italic:
                applied = !tag.closing || italic > 0;
                break;
        }
        if (!applied) {
            // Steps past the '<' alone, not to the '>'. In "a < b <i>x</i>" the first '<' pairs
            // with the end of <i> and is rejected, yet <i> is still found afterwards.
            ++i;
            continue;
        }
        flush(i);
        switch (tag.kind) {
            case TagKind::Color:
                if (tag.closing)
                    --colorDepth;
                else
                    colors[colorDepth++] = tag.color;
                break;
            case TagKind::Size:
                if (tag.closing)
                    --sizeDepth;
                else
                    sizes[sizeDepth++] = tag.size;
                break;
            case TagKind::Bold:
                bold += tag.closing ? -1 : 1;
                break;
            case TagKind::Italic:
                italic += tag.closing ? -1 : 1;
                break;
            case TagKind::None:
                break;
        }
        i = close + 1;
        runStart = i;
    }
    flush(text.size());
}

}  // namespace

// Names are matched case-sensitively, and out is written only on success.
bool RichText::ParseColor(std::string_view text, Vec4& out) {
    if (!text.empty() && text[0] == '#') {
        std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        uint32_t v = 0;
        for (char c : hex) {
            int d = Hex(c);
            if (d < 0) return false;
            v = (v << 4) | uint32_t(d);
        }
        // Six digits get an opaque alpha: ff8000 becomes ff8000ff.
        if (hex.size() == 6) v = (v << 8) | 0xff;
        out = FromRgba(v);
        return true;
    }
    for (const NamedColor& n : kNamed)
        if (text == n.name) {
            out = FromRgba(n.rgba);
            return true;
        }
    return false;
}

void RichText::Parse(std::string_view text, const Vec4& baseColor, int baseSize, std::vector<TextRun>& out) {
    out.clear();
    Scan(text, baseColor, baseSize, [&](const TextRun& r) { out.push_back(r); });
}

std::string RichText::Strip(std::string_view text) {
    std::string s;
    // Removing tags can only shorten the text, so this one reservation suffices.
    s.reserve(text.size());
    Scan(text, Vec4(1.0f), 0, [&](const TextRun& r) { s.append(r.text); });
    return s;
}

}  // namespace sg
