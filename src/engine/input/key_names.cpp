// The platform's key codes and their display names: one table, read in both directions.

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/input.h"

namespace orbivore::keys {

namespace {

// One row of the table: a key's code and the name shown for it.
struct NamedKey {
    int code;
    std::string name;
};

// Ascending by code. Printable keys keep their character codes; letters are named in upper
// case as on the key caps, digits "Alpha0".."Alpha9" to tell them from the keypad's.
std::vector<NamedKey> makeTable() {
    // name() finds a code by binary search, so each group appended below has to start above the
    // last code of the group before it. A row out of order could hide other keys from the search
    // as well as itself.
    std::vector<NamedKey> table = {{Backspace, "Backspace"},
                                   {Tab, "Tab"},
                                   {Return, "Return"},
                                   {19, "Pause"},
                                   {Escape, "Escape"},
                                   {Space, "Space"},
                                   {33, "Exclaim"},
                                   {34, "DoubleQuote"},
                                   {35, "Hash"},
                                   {36, "Dollar"},
                                   {37, "Percent"},
                                   {38, "Ampersand"},
                                   {39, "Quote"},
                                   {40, "LeftParen"},
                                   {41, "RightParen"},
                                   {42, "Asterisk"},
                                   {43, "Plus"},
                                   {44, "Comma"},
                                   {45, "Minus"},
                                   {46, "Period"},
                                   {47, "Slash"}};
    // '0' to '9' are codes 48 to 57, which fit between Slash at 47 and Colon at 58. Code 51, for
    // example, becomes "Alpha3".
    for (int c = '0'; c <= '9'; ++c) {
        std::string digit = "Alpha";  // appended: g++ 12 warns falsely (-Wrestrict) on literal + string
        digit.push_back(static_cast<char>(c));
        table.push_back({c, digit});
    }
    // Codes 91 to 96 follow directly on 64 because the upper-case character codes, 65 to 90, have
    // no rows: a letter key goes by its lower-case code.
    const std::pair<int, const char*> punctuation[] = {
        {58, "Colon"},    {59, "Semicolon"},  {60, "Less"},        {61, "Equals"},    {62, "Greater"},
        {63, "Question"}, {64, "At"},         {91, "LeftBracket"}, {92, "Backslash"}, {93, "RightBracket"},
        {94, "Caret"},    {95, "Underscore"}, {96, "BackQuote"}};
    for (const auto& [code, keyName] : punctuation)
        table.push_back({code, keyName});
    // The code is the lower-case letter's and the name the upper-case one's: 'c' is 99, and 'c' -
    // 'a' + 'A' gives "C".
    for (int c = 'a'; c <= 'z'; ++c)
        table.push_back({c, std::string(1, static_cast<char>(c - 'a' + 'A'))});
    // These carry on right after 'z' at 122.
    const std::pair<int, const char*> upper[] = {{123, "LeftCurlyBracket"},
                                                 {124, "Pipe"},
                                                 {125, "RightCurlyBracket"},
                                                 {126, "Tilde"},
                                                 {127, "Delete"}};
    for (const auto& [code, keyName] : upper)
        table.push_back({code, keyName});
    // The keypad's digits take 256 to 265, so its 7 is 263, "Keypad7", while the 7 of the main
    // rows is 55, "Alpha7".
    for (int c = 0; c <= 9; ++c) {
        std::string keypad = "Keypad";
        keypad.append(std::to_string(c));
        table.push_back({256 + c, keypad});
    }
    // The arrows stand here by their constants, which have to ascend in this order between 272 and
    // 277 for the table to stay sorted.
    const std::pair<int, const char*> navigation[] = {{266, "KeypadPeriod"},
                                                      {267, "KeypadDivide"},
                                                      {268, "KeypadMultiply"},
                                                      {269, "KeypadMinus"},
                                                      {270, "KeypadPlus"},
                                                      {271, "KeypadEnter"},
                                                      {272, "KeypadEquals"},
                                                      {UpArrow, "UpArrow"},
                                                      {DownArrow, "DownArrow"},
                                                      {RightArrow, "RightArrow"},
                                                      {LeftArrow, "LeftArrow"},
                                                      {277, "Insert"},
                                                      {278, "Home"},
                                                      {279, "End"},
                                                      {280, "PageUp"},
                                                      {281, "PageDown"}};
    for (const auto& [code, keyName] : navigation)
        table.push_back({code, keyName});
    // Fifteen codes in a row starting at F1; the name counts from one, so F1 + 4 is "F5".
    for (int c = 0; c < 15; ++c) {
        std::string function = "F";
        function.append(std::to_string(c + 1));
        table.push_back({F1 + c, function});
    }
    // LeftShift has to lie between 303 and 305, and LeftControl between 305 and 307, or the search
    // order breaks.
    const std::pair<int, const char*> modifiers[] = {{303, "RightShift"},   {LeftShift, "LeftShift"},
                                                     {305, "RightControl"}, {LeftControl, "LeftControl"},
                                                     {307, "RightAlt"},     {308, "LeftAlt"}};
    for (const auto& [code, keyName] : modifiers)
        table.push_back({code, keyName});
    // Mouse buttons fill all codes from Mouse0 up to GamepadA, so the distance between those two
    // constants sets how many rows there are.
    for (int c = 0; c < GamepadA - Mouse0; ++c) {
        std::string mouse = "Mouse";
        mouse.append(std::to_string(c));
        table.push_back({Mouse0 + c, mouse});
    }
    // These come last and so need the highest codes, ascending as listed.
    const std::pair<int, const char*> gamepad[] = {
        {GamepadA, "GamepadA"},        {GamepadB, "GamepadB"},       {GamepadStart, "GamepadStart"},
        {GamepadUp, "GamepadUp"},      {GamepadDown, "GamepadDown"}, {GamepadLeft, "GamepadLeft"},
        {GamepadRight, "GamepadRight"}};
    for (const auto& [code, keyName] : gamepad)
        table.push_back({code, keyName});
    return table;
}

// Built on the first call and kept until the program ends, so references to it and its rows stay
// valid. C++ runs this initialisation once even when several threads arrive together.
const std::vector<NamedKey>& table() {
    static const std::vector<NamedKey> keys = makeTable();
    return keys;
}

// Given both ends, std::equal also compares the lengths, so "F1" does not match "F10". The casts
// matter because std::tolower is undefined for negative characters.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

// A code without a row comes back as its decimal digits: 200 gives "200", for which fromName finds
// no code.
std::string name(int code) {
    // None has no row in the table, so both directions handle it apart.
    if (code == None) return "None";
    const auto& keys = table();
    const auto found =
        std::lower_bound(keys.begin(), keys.end(), code, [](const NamedKey& k, int c) { return k.code < c; });
    // The search gives the first row not below the code, which may be another key's: 128 lands on
    // "Keypad0" at 256. Hence the second check.
    if (found != keys.end() && found->code == code) return found->name;
    return std::to_string(code);
}

// The rows are sorted by code and not by name, so this goes through them one by one. Case does not
// matter; an empty or unknown name gives nothing.
std::optional<int> fromName(std::string_view keyName) {
    if (sameIgnoringCase(keyName, "None")) return None;
    for (const NamedKey& key : table())
        if (sameIgnoringCase(key.name, keyName)) return key.code;
    return std::nullopt;
}

// The codes of all rows, ascending and without None, gathered once on the first call.
const std::vector<int>& all() {
    static const std::vector<int> codes = [] {
        std::vector<int> list;
        for (const NamedKey& key : table())
            list.push_back(key.code);
        return list;
    }();
    return codes;
}

}  // namespace orbivore::keys
