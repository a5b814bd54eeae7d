// SPDX-License-Identifier: MIT
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Names one subscription of an Event, for Unsubscribe. Callbacks cannot be compared, so
// a subscription is removed by the value Subscribe gave for it.
struct Subscription {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Subscription&) const = default;
};

// A list of handlers called in the order they subscribed.
//
//   player->OnJump.Subscribe(*this, &JumpForceChanger::OnJump);
//
// A subscription made for a component ends when that component is destroyed: its handler
// is never called again, so a handler may capture `this` and needs no unsubscribe in
// OnDestroy. The event holds the owner weakly; it keeps no removed component's memory.
//
// A call runs the handlers that were subscribed when it began, like a delegate's
// invocation list: one subscribed during the call waits for the next call, and one
// removed during the call still runs in it — unless its owner died meanwhile (a handler
// destroying a later handler's object), which is never called after its death. A handler
// may destroy the event's own component: the call finishes on a copy.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Runs `handler` on every call for as long as `owner` is alive.
    Subscription Subscribe(const Component& owner, Handler handler) {
        return Add(owner.weak_from_this(), true, std::move(handler));
    }
    // A member function of the owner: Subscribe(*this, &T::OnThing).
    template <class T>
        requires std::is_base_of_v<Component, T>
    Subscription Subscribe(T& owner, void (T::*method)(Args...)) {
        return Subscribe(owner, [&owner, method](Args... args) { (owner.*method)(args...); });
    }
    // Not tied to any component: it lasts until Unsubscribe, Clear or the event goes.
    // For engine code and tests that outlive every scene object; a component uses
    // Subscribe(owner, ...).
    Subscription SubscribeUnowned(Handler handler) { return Add({}, false, std::move(handler)); }

    void Unsubscribe(Subscription s) {
        std::erase_if(entries_, [s](const Entry& e) { return e.id == s.id; });
    }
    void Clear() { entries_.clear(); }

    // Subscriptions that can still be called (owners alive).
    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.Live(); }));
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            // Held for the call: a handler that destroys its own owner finishes safely.
            const std::shared_ptr<const Component> owner = e.owner.lock();
            if (e.owned && !(owner && owner->IsAlive())) continue;
            e.handler(args...);
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        std::weak_ptr<const Component> owner;
        bool owned;
        Handler handler;
        bool Live() const {
            if (!owned) return true;
            const auto o = owner.lock();
            return o && o->IsAlive();
        }
    };

    Subscription Add(std::weak_ptr<const Component> owner, bool owned, Handler handler) {
        // A component made outside shared ownership cannot be watched; that is a fault.
        if (owned && owner.expired()) throw std::logic_error("Event: the owner is not a live scene component");
        std::erase_if(entries_, [](const Entry& e) { return !e.Live(); });
        const std::uint64_t id = nextId_++;
        entries_.push_back(Entry{id, std::move(owner), owned, std::move(handler)});
        return Subscription{id};
    }

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
