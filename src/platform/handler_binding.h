#pragma once
// Handler bindings: a button, slider or pointer event bound in a scene file to a component's
// handler, with the argument the binding gives it.

#include <functional>
#include <string>
#include <utility>
#include <variant>

namespace orbivore {

// The argument a binding gives its handler: none, a text or a real.
using HandlerArgument = std::variant<std::monostate, std::string, float>;

// A button, slider or pointer event bound in the scene file to a component's handler.
class HandlerBinding {
public:
    using Call = std::function<void(const HandlerArgument&)>;
    HandlerBinding() = default;
    HandlerBinding(Call call, HandlerArgument argument)
        : call_(std::move(call)), argument_(std::move(argument)) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    // Calls the handler with the binding's own argument.
    void invoke() const {
        if (call_) call_(argument_);
    }
    // Calls the handler with `value` unless the binding fixes an argument of its own.
    void invoke(float value) const {
        if (call_)
            call_(std::holds_alternative<std::monostate>(argument_) ? HandlerArgument(value) : argument_);
    }

private:
    Call call_;
    HandlerArgument argument_;
};

}  // namespace orbivore
