/*
 * Keeps a list of named key bindings in step with a text file and answers key queries by binding
 * name. The start step goes through LoadSettings, which hands the file line by line to SetKey, or
 * falls back to DefaultSettings when there is nothing to read. The current codes live in the
 * bindings themselves, so a query looks its code up in _input at each call and sees a rebinding at
 * once. Load, save and log messages all take the file's name from settingsFileName and so agree on
 * it.
 */
#include "input/game_input.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include "input/input_component.h"
#include "platform/application.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/schema.h"

namespace orbivore {

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Blank text has to leave here: substr throws out_of_range when its start is npos.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A signed 32-bit decimal integer, blanks around it and a leading sign allowed.
std::optional<int> readKeyCode(std::string_view text) {
    text = trimmed(text);
    std::size_t digitsFrom = 0;
    if (text.starts_with('+'))
        text.remove_prefix(1);
    else if (text.starts_with('-'))
        digitsFrom = 1;  // from_chars reads the minus sign itself
    // A digit must follow the one sign allowed. Without this test "+-5" would lose its plus above
    // and then be read as -5; a lone "-" is refused here too.
    if (text.size() <= digitsFrom || text[digitsFrom] < '0' || text[digitsFrom] > '9') return std::nullopt;
    std::int32_t value = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and fit 32 bits: "12a" stops at the "a", and 2147483648
    // is out of range, so both give no code.
    if (problem != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void GameInput::describe(Schema<GameInput>& schema) {
    schema.field("fileName", &GameInput::fileName)
        .field("_input", &GameInput::_input)
        .handler("ButtonSave", &GameInput::ButtonSave)
        .handler("ButtonDefault", &GameInput::ButtonDefault);
}

void GameInput::onCreate() {
    classWide<ClassWide>().gameInput = ComponentRef<GameInput>(objectRef(), this);
}

void GameInput::onStart() {
    // This loads the active service, which need not be this object: when two are created before
    // either starts, both start steps load the later one.
    if (GameInput* active = classWide<ClassWide>().Key()) active->LoadSettings();
}

std::string GameInput::settingsFileName() const {
    if (Application::isPlainFileName(fileName)) return fileName;
    // The flag is mutable so that this const method can warn once per object, although loading,
    // saving and Path all come through here.
    if (!refusedNameReported_) {
        refusedNameReported_ = true;
        log().warning("GameInput on \"" + object().name() + "\": the bindings file name \"" + fileName +
                      "\" would lie outside the data folder; using \"" + std::string(kDefaultFileName) +
                      "\" there instead. Give fileName as a plain file name, without \"/\" or \"..\".");
    }
    return std::string(kDefaultFileName);
}

std::string GameInput::Path() const {
    return app().dataFolder() + "/" + settingsFileName();
}

void GameInput::LoadSettings() {
    const std::string name = settingsFileName();
    if (!app().fileExists(name)) {
        DefaultSettings();
        return;
    }
    // The existence test above keeps a first run without a file quiet; a file that is there but
    // cannot be read gets a warning as well as the defaults.
    const std::optional<std::string> text = app().readTextFile(name);
    if (!text) {
        log().warning("The key bindings file " + Path() +
                      " cannot be read; using the default keys. Check the file's permissions.");
        DefaultSettings();
        return;
    }
    std::string_view rest = *text;
    int lineNumber = 0;
    while (!rest.empty()) {
        // A last line without a newline gives npos: substr then takes all that is left, and rest
        // becomes empty, which ends the loop.
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);  // a file edited elsewhere
        // Lines are laid over the current keys, so a binding that the file does not mention keeps
        // the key it had.
        SetKey(line, ++lineNumber);
    }
}

void GameInput::SaveSettings() {
    std::string text;
    for (const ComponentRef<InputComponent>& binding : _input) {
        if (!binding) continue;
        text += binding->_defaultKeyName + "=" + std::to_string(binding->keyCode) + "\n";
    }
    if (!app().writeTextFile(settingsFileName(), text)) {
        log().warning("The key bindings could not be saved to " + Path() +
                      "; the old file is left as it was. Check that the data folder is writable.");
        return;
    }
    log().info(object().name() + " (GameInput) Save ...: " + Path());
}

void GameInput::DefaultSettings() {
    for (const ComponentRef<InputComponent>& binding : _input)
        if (binding) binding->setKey(binding->_defaultKeyCode);
}

int GameInput::FindKey(std::string_view name) const {
    // The first match answers, while SetKey writes to all bindings of that name.
    for (const ComponentRef<InputComponent>& binding : _input)
        if (binding && binding->_defaultKeyName == name) return binding->keyCode;
    return keys::None;
}

void GameInput::SetKey(std::string_view line, int lineNumber) {
    // The name is what comes before the first "=", the value what lies between it and the
    // next; anything after a second "=" is ignored.
    const std::size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    // Stays empty when the line has no "=" or its value is no whole number. " 87 " gives 87, since
    // readKeyCode trims it.
    std::optional<int> code;
    if (equals != std::string_view::npos) {
        const std::string_view value = line.substr(equals + 1);
        code = readKeyCode(value.substr(0, value.find('=')));
    }
    bool matched = false;
    for (const ComponentRef<InputComponent>& binding : _input) {
        if (!binding || binding->_defaultKeyName != name) continue;
        // A bad value takes the key away instead of leaving the old one: "Forward=abc" sets
        // keys::None on the binding.
        binding->setKey(code.value_or(keys::None));
        matched = true;
    }
    // A line whose name belongs to no binding passes without a warning, whatever its value.
    if (matched && !code) {
        log().warning(Path() + ", line " + std::to_string(lineNumber) + " (\"" + std::string(line) +
                      "\"): the key is not a whole number, so \"" + std::string(name) +
                      "\" has no key; rebind it on the key bindings screen, or write the line as " +
                      std::string(name) + "=<key code>.");
    }
}

bool GameInput::GetKey(std::string_view name) const {
    return input().key(FindKey(name));
}

bool GameInput::GetKeyDown(std::string_view name) const {
    return input().keyDown(FindKey(name));
}

bool GameInput::GetKeyUp(std::string_view name) const {
    return input().keyUp(FindKey(name));
}

}  // namespace orbivore
