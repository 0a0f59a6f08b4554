#pragma once
// The key-binding service: a scene's list of named bindings (InputComponent), kept in a
// plain-text file in the data folder, one "Name=keycode" line per binding. Other code asks
// the active service, by binding name, whether the bound key is held, went down or went up:
//
//     GameInput* bindings = classWide<GameInput::ClassWide>().Key();
//     if (bindings && bindings->GetKey("Forward")) ...
//
// Each GameInput makes itself the active one at its creation step (the last one created
// wins) and loads the file at its start step. Rebinding does not write the file: a save
// button (ButtonSave) does.

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/fwd.h"
#include "platform/object_ref.h"

namespace orbivore {

class InputComponent;

class GameInput : public Component {
public:
    struct ClassWide {
        ComponentRef<GameInput> gameInput;  // the active service; none once its scene is gone
        GameInput* Key() const { return gameInput.get(); }
    };

    static constexpr std::string_view kDefaultFileName = "input.settings";

    // A plain file name inside the data folder. Any other ("../x", "/tmp/x", "a/b") is
    // refused with a warning, and the default name is used instead.
    std::string fileName{kDefaultFileName};
    std::vector<ComponentRef<InputComponent>> _input;  // the bindings, in file order

    static void describe(Schema<GameInput>& schema);

    // Reads the file over the current keys, or takes the defaults when there is none.
    void LoadSettings();
    // Replaces the file with one line per binding.
    void SaveSettings();
    // Every binding back to its default key; the file is left alone.
    void DefaultSettings();

    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;

    void ButtonSave() { SaveSettings(); }
    void ButtonDefault() { DefaultSettings(); }

protected:
    void onCreate() override;
    void onStart() override;

private:
    // The key of the first binding of this name (exact case), or none.
    int FindKey(std::string_view name) const;
    // Applies one "Name=keycode" line of the file; `lineNumber` names it in a warning.
    void SetKey(std::string_view line, int lineNumber);
    // The file's full path, for the log.
    std::string Path() const;
    // `fileName` when it stays inside the data folder, else the default name (warned once).
    std::string settingsFileName() const;

    mutable bool refusedNameReported_ = false;
};

}  // namespace orbivore
