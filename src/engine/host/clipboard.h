#pragma once
// The system's clipboard behind Application::copyToClipboard. A front end plugs in its own
// (engine::Backends::clipboard); without one the text is kept here, where a test or a tool
// reads it.

#include <string>
#include <string_view>

namespace orbivore::engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // False when the text could not be put on the clipboard.
    virtual bool copy(std::string_view text) = 0;
};

class KeptClipboard final : public Clipboard {
public:
    bool copy(std::string_view text) override {
        text_ = text;
        ++copies_;
        return true;
    }
    // The text copied last, and how many copies there were.
    const std::string& text() const { return text_; }
    int copies() const { return copies_; }

private:
    std::string text_;
    int copies_ = 0;
};

}  // namespace orbivore::engine
