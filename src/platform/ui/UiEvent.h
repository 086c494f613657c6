#pragma once
// Listeners of an interface event (a click, a changed value). Each listener may name
// an owner: it is skipped once the owner is gone and can be removed with it. Raising
// the event calls the listeners present when it started, in order; one added during
// the call waits for the next raise, one removed during the call is not called.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

using ListenerId = std::uint32_t;

template <typename... Args>
class UiEvent {
public:
    using Fn = std::function<void(Args...)>;

    ListenerId AddListener(Fn fn) { return Add(Handle<Behaviour>(), false, std::move(fn)); }
    ListenerId AddListener(Handle<Behaviour> owner, Fn fn) { return Add(owner, true, std::move(fn)); }
    void RemoveListener(ListenerId id) {
        Kill([&](const Entry& e) { return e.id == id; });
    }
    void RemoveListeners(Handle<Behaviour> owner) {
        Kill([&](const Entry& e) { return e.hasOwner && e.owner == owner; });
    }
    void RemoveAllListeners() {
        Kill([](const Entry&) { return true; });
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.alive && (!e.hasOwner || e.owner.alive());
        for (const Entry& e : added_) n += e.alive && (!e.hasOwner || e.owner.alive());
        return n;
    }

    void Invoke(Args... args) {
        ++depth_;
        // Entries are never moved while a raise is running: additions wait in added_.
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            Entry& e = entries_[i];
            if (!e.alive) continue;
            if (e.hasOwner && !e.owner.alive()) {
                e.alive = false;
                continue;
            }
            e.fn(args...);
        }
        if (--depth_ == 0) Settle();
    }

private:
    struct Entry {
        ListenerId id;
        Handle<Behaviour> owner;
        bool hasOwner;
        bool alive;
        Fn fn;
    };

    ListenerId Add(Handle<Behaviour> owner, bool hasOwner, Fn fn) {
        const ListenerId id = ++lastId_;
        (depth_ > 0 ? added_ : entries_).push_back({id, owner, hasOwner, true, std::move(fn)});
        return id;
    }
    template <typename P>
    void Kill(P&& match) {
        for (Entry& e : entries_)
            if (match(e)) e.alive = false;
        for (Entry& e : added_)
            if (match(e)) e.alive = false;
        if (depth_ == 0) Settle();
    }
    void Settle() {
        std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
        for (Entry& e : added_)
            if (e.alive) entries_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> entries_, added_;
    ListenerId lastId_ = 0;
    int depth_ = 0;
};

}  // namespace cid
