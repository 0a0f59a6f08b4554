/*
 * Builds a JSON value in one forward pass by recursive descent, or gives up without saying why.
 * The methods share one cursor: each takes what it recognises, leaves the cursor just behind it,
 * and returns false at the first thing it cannot read. A false passes straight up to the entry
 * point, which drops the half-built value, so nothing backtracks and a failed method may leave the
 * cursor and its output half way. Nested values are written directly into their place in the
 * parent.
 */
#include "engine/scene_files/well_formed_json.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

namespace orbivore::engine::scene_files {

namespace {

using Json = nlohmann::json;

// Deeper than this, the library reads the text: its parser keeps its own stack, this one
// recurses. The game's files nest fourteen deep at most.
constexpr int kMaxDepth = 128;

// The bytes that end a plain run of a string: its closing quote, an escape, a control
// character (which JSON does not allow unescaped) and the first byte of a UTF-8 sequence.
constexpr std::array<bool, 256> kEndsStringRun = [] {
    // Indexed by the byte as an unsigned char: a plain char may be negative and would index before
    // the table.
    std::array<bool, 256> ends{};
    for (int c = 0; c < 0x20; ++c)
        ends[c] = true;
    for (int c = 0x80; c < 0x100; ++c)
        ends[c] = true;
    ends['"'] = true;
    ends['\\'] = true;
    return ends;
}();

// Holds only pointers into the text, so the text must outlive it. It serves for one document, as
// nothing sets the cursor back.
class Reader {
public:
    explicit Reader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    bool document(Json& out) {
        // A byte-order mark, which the library skips, is left to it.
        if (at_ != end_ && static_cast<unsigned char>(*at_) == 0xEF) return false;
        if (!value(out, 0)) return false;
        skipSpace();
        // Only white space may follow the value: "1 2" stops at the 2 and is refused.
        return at_ == end_;
    }

private:
    void skipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t'))
            ++at_;
    }

    // Skips white space and takes `c` if it comes next.
    bool take(char c) {
        skipSpace();
        if (at_ == end_ || *at_ != c) return false;
        ++at_;
        return true;
    }

    // The first byte alone picks the reader. Whatever is not listed goes to number, which fails on
    // anything but a minus or a digit, so a stray bracket or comma ends there too. `depth` counts
    // the containers already open, 0 for the document's own value: 128 nested ones pass and the
    // 129th is refused.
    bool value(Json& out, int depth) {
        skipSpace();
        if (at_ == end_) return false;
        switch (*at_) {
            case '{':
                return object(out, depth + 1);
            case '[':
                return array(out, depth + 1);
            case '"': {
                std::string text;
                if (!string(text)) return false;
                out = std::move(text);
                return true;
            }
            case 't':
                return literal("true", out, true);
            case 'f':
                return literal("false", out, false);
            case 'n':
                return literal("null", out, nullptr);
            default:
                return number(out);
        }
    }

    // The caller has already seen the brace, so it is stepped over unchecked. The empty object is
    // settled before the loop, so a comma must be followed by a member: in {"a":1,} string meets
    // the closing brace where it needs a quote, and fails.
    bool object(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++at_;
        out = Json::object();
        Json::object_t& members = *out.get_ptr<Json::object_t*>();
        if (take('}')) return true;
        do {
            skipSpace();
            std::string key;
            if (!string(key) || !take(':')) return false;
            // Read into the member in place; a second member of the name replaces the first.
            if (!value(members[std::move(key)], depth)) return false;
        } while (take(','));
        return take('}');
    }

    bool array(Json& out, int depth) {
        if (depth > kMaxDepth) return false;
        ++at_;
        out = Json::array();
        Json::array_t& items = *out.get_ptr<Json::array_t*>();
        if (take(']')) return true;
        do {
            // The new item starts as null and is filled through its reference, which stays valid
            // because this list does not grow again until value returns.
            if (!value(items.emplace_back(), depth)) return false;
        } while (take(','));
        return take(']');
    }

    // What follows the word is not looked at here: of "truex" the x is left over, and the caller,
    // which wants a comma, a closing bracket or the end, fails on it.
    template <class Value>
    bool literal(std::string_view word, Json& out, Value meaning) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word)
            return false;
        at_ += word.size();
        out = meaning;
        return true;
    }

    // The grammar's number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number(Json& out) {
        const char* start = at_;
        const auto digits = [this] {
            const char* first = at_;
            while (at_ != end_ && *at_ >= '0' && *at_ <= '9')
                ++at_;
            return at_ != first;
        };
        if (at_ != end_ && *at_ == '-') ++at_;
        // A leading zero stands alone: of 012 only the 0 is taken, and the caller fails on the 1.
        if (at_ != end_ && *at_ == '0')
            ++at_;
        else if (!digits())
            return false;
        // A fraction or an exponent makes the number a double even when its value is whole, as in
        // 1.0 or 1e2.
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (!digits()) return false;
            whole = false;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
            whole = false;
        }
        // As the library does: a whole number is unsigned unless it is negative, and a double
        // when 64 bits do not hold it.
        if (whole) {
            // from_chars reads the minus itself. When the digits overflow it reports an error and
            // `out` is not set, so control falls through to the double below, as for
            // -9223372036854775809 or 18446744073709551616.
            if (*start == '-') {
                std::int64_t integer = 0;
                if (std::from_chars(start, at_, integer).ec == std::errc{}) {
                    out = integer;
                    return true;
                }
            } else {
                std::uint64_t integer = 0;
                if (std::from_chars(start, at_, integer).ec == std::errc{}) {
                    out = integer;
                    return true;
                }
            }
        }
        // A number beyond a double, or one so small it rounds to nothing, is the library's:
        // it has its own way with each.
        double real = 0;
        if (std::from_chars(start, at_, real).ec != std::errc{}) return false;
        out = real;
        return true;
    }

    // `run` marks the first byte not yet copied; a closing quote or an escape copies everything up
    // to it at once. For a\nb that is "a", then the line feed from escape, then "b". `out` is
    // appended to, so callers pass it empty.
    bool string(std::string& out) {
        if (at_ == end_ || *at_ != '"') return false;
        ++at_;
        const char* run = at_;
        for (;;) {
            while (at_ != end_ && !kEndsStringRun[static_cast<unsigned char>(*at_)])
                ++at_;
            if (at_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out.append(run, at_);
                ++at_;
                return true;
            }
            if (c < 0x20) return false;
            if (c >= 0x80) {
                // The checked bytes stay in the current run and are copied with it, so `run` does
                // not move.
                if (!utf8Sequence()) return false;
                continue;
            }
            // An escape: the run so far, then what it stands for.
            out.append(run, at_);
            if (!escape(out)) return false;
            run = at_;
        }
    }

    // One character of two to four bytes, as RFC 3629 allows them: no overlong forms, no
    // surrogates, nothing past U+10FFFF.
    bool utf8Sequence() {
        const auto byte = [this](std::size_t i) { return static_cast<unsigned char>(at_[i]); };
        const unsigned char lead = byte(0);
        std::size_t length = 0;
        // The second byte's range is narrowed for four leads, which is what shuts out the bad
        // forms: E0 80 80 would be an overlong zero, ED A0 80 the surrogate U+D800, F4 90 80 80
        // the code U+110000.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            // 80 to BF only continue a character, C0 and C1 could only start overlong forms, and
            // F5 upwards lies past the last code.
            return false;
        }
        // Must come before the next bytes are read, as the text may end inside a character.
        if (static_cast<std::size_t>(end_ - at_) < length) return false;
        if (byte(1) < low || byte(1) > high) return false;
        for (std::size_t i = 2; i < length; ++i)
            if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
        at_ += length;
        return true;
    }

    // Entered with the cursor on the backslash; on success it is just past the whole escape, where
    // string begins its next run.
    bool escape(std::string& out) {
        ++at_;  // the backslash
        if (at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t code = 0;
        if (!hex4(code)) return false;
        if (code >= 0xDC00 && code <= 0xDFFF) return false;  // a second half with no first
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t second = 0;
            if (end_ - at_ < 2 || at_[0] != '\\' || at_[1] != 'u') return false;
            at_ += 2;
            if (!hex4(second) || second < 0xDC00 || second > 0xDFFF) return false;
            // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (second - 0xDC00);
        }
        appendUtf8(code, out);
        return true;
    }

    // Shifts each digit in from the right, so `code` must be zero on entry: 00e9 goes 0, 0, 0xE,
    // 0xE9.
    bool hex4(std::uint32_t& code) {
        if (end_ - at_ < 4) return false;
        for (int i = 0; i < 4; ++i) {
            const char c = *at_++;
            std::uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
            code = code << 4 | digit;
        }
        return true;
    }

    // The lead byte holds the length mark and the top bits, each byte after it six more. U+00E9
    // gives C0 | 3 = C3, then 80 | 29 = A9. Surrogates do not get here: escape has joined or
    // refused them.
    static void appendUtf8(std::uint32_t code, std::string& out) {
        const auto put = [&out](std::uint32_t byte) { out += static_cast<char>(byte); };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | code >> 6);
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | code >> 12);
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | code >> 18);
            put(0x80 | (code >> 12 & 0x3F));
            put(0x80 | (code >> 6 & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }

    const char* at_;
    const char* end_;
};

}  // namespace

// All or nothing: a value read in part is dropped here. Text that is empty or only white space
// gives nothing.
std::optional<Json> readWellFormedJson(std::string_view text) {
    Json value;
    if (!Reader(text).document(value)) return std::nullopt;
    return value;
}

}  // namespace orbivore::engine::scene_files
