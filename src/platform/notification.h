#pragma once
// Notifications: an owner raises one, listeners connect to it and stay connected for as long
// as they hold the Connection it handed out.
//
// Design note.
// - The owner keeps a `Notification<Args...>`; listeners see it as `Listeners<Args...>`
//   (connect only), so only the owner raises it.
// - `connect` returns a move-only `Connection`. Dropping it (destroying it, assigning `{}`
//   or calling `disconnect`) removes the listener. A component keeps it as a member: the
//   component goes, the connection goes with it, so a destroyed listener is never called.
// - The listener list lives in a block the notification shares with its raises and that
//   connections only watch. A connection whose notification went first disconnects as a
//   no-op, and a listener that destroys the notification's owner does not pull the list
//   out from under the raise in progress.
// - Raising walks the listeners connected when the raise began, in connection order. A
//   listener disconnected during the raise (by itself or another) is not called afterwards
//   in that raise; one connected during the raise is first called by the next raise.
//   Disconnected entries are only marked while a raise is running and swept when the
//   outermost raise ends, so the walk never loses its place.
// - Main thread only: nothing here is locked. Work from other threads is posted to the main
//   thread before it raises anything.

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orbivore {

namespace notification_detail {

// The part of a listener list that a Connection sees, whatever the listeners' arguments.
class ListenerListBase {
public:
    virtual ~ListenerListBase() = default;
    virtual void disconnect(std::uint64_t id) = 0;
    virtual bool connected(std::uint64_t id) const = 0;
};

}  // namespace notification_detail

// One listener's place in a notification. Move-only; disconnects when destroyed.
class Connection {
public:
    Connection() = default;
    // Made by Listeners::connect.
    Connection(std::weak_ptr<notification_detail::ListenerListBase> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    ~Connection() { disconnect(); }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    // Removes the listener. Does nothing when already disconnected or when the notification
    // is gone.
    void disconnect() {
        if (auto list = list_.lock()) list->disconnect(id_);
        list_.reset();
        id_ = 0;
    }
    bool connected() const {
        auto list = list_.lock();
        return list && list->connected(id_);
    }

private:
    std::weak_ptr<notification_detail::ListenerListBase> list_;
    std::uint64_t id_ = 0;
};

namespace notification_detail {

template <class... Args>
class ListenerList final : public ListenerListBase {
public:
    using Listener = std::function<void(Args...)>;

    std::uint64_t add(Listener listener) {
        // The listener's own allocation keeps its address while the list grows under a raise.
        slots_.push_back({nextId_, std::make_unique<Listener>(std::move(listener))});
        return nextId_++;
    }

    void disconnect(std::uint64_t id) override {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if (it->id != id) continue;
            if (raising_ > 0)
                it->id = 0;  // swept when the outermost raise ends
            else
                slots_.erase(it);
            return;
        }
    }

    bool connected(std::uint64_t id) const override {
        if (id == 0) return false;
        for (const Slot& slot : slots_)
            if (slot.id == id) return true;
        return false;
    }

    void raise(Args... args) {
        ++raising_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (slots_[i].id == 0) continue;
            Listener& listener = *slots_[i].listener;  // stays put: sweeping waits for the raise to end
            listener(args...);
        }
        if (--raising_ == 0) std::erase_if(slots_, [](const Slot& slot) { return slot.id == 0; });
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const Slot& slot : slots_)
            n += slot.id != 0;
        return n;
    }

private:
    struct Slot {
        std::uint64_t id;  // 0: disconnected during a raise
        std::unique_ptr<Listener> listener;
    };
    std::vector<Slot> slots_;
    std::uint64_t nextId_ = 1;
    int raising_ = 0;
};

}  // namespace notification_detail

// A notification as its listeners see it.
template <class... Args>
class Listeners {
public:
    using Listener = std::function<void(Args...)>;

    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    // The listener is called at every raise until the returned connection is dropped.
    [[nodiscard]] Connection connect(Listener listener) {
        assert(listener && "connect needs a listener to call");
        const std::uint64_t id = list_->add(std::move(listener));
        return Connection(list_, id);
    }
    std::size_t listenerCount() const { return list_->size(); }

protected:
    Listeners() = default;
    ~Listeners() = default;

    std::shared_ptr<notification_detail::ListenerList<Args...>> list_ =
        std::make_shared<notification_detail::ListenerList<Args...>>();
};

// A notification as its owner holds it.
template <class... Args>
class Notification final : public Listeners<Args...> {
public:
    Notification() = default;

    // Calls every listener connected now, in connection order (see the design note above
    // for listeners that connect or disconnect meanwhile).
    void raise(Args... args) {
        // Shared for the length of the raise: a listener may destroy this notification's owner.
        auto list = this->list_;
        list->raise(args...);
    }
};

}  // namespace orbivore
