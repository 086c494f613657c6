#pragma once
// A reference to a scene object or component that reads as empty once its target is
// removed. Behaviours keep these across frames, never raw pointers.

#include <type_traits>

#include "platform/core/Trackable.h"

namespace cid {

template <typename T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(const T* target) {
        if (!target) return;
        id_ = static_cast<const Trackable*>(target)->slotId();
        CID_ASSERT(Trackable::Resolve(id_) == static_cast<const Trackable*>(target),
                   "a handle is made to a live object");
    }
    Handle(const T& target) : Handle(&target) {}
    template <typename U>
        requires std::is_base_of_v<T, U>
    Handle(const Handle<U>& other) : id_(other.slotId()) {}

    // The target, or nullptr once it is gone.
    T* get() const {
        Trackable* t = Trackable::Resolve(id_);
        return t ? static_cast<T*>(t) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }

    SlotId slotId() const { return id_; }
    void reset() { id_ = {}; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.id_ == b.id_; }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.alive(); }

private:
    SlotId id_;
};

// Narrows a handle to a derived type; empty when the target is not a U.
template <typename U, typename T>
Handle<U> HandleCast(const Handle<T>& h) {
    return Handle<U>(dynamic_cast<U*>(h.get()));
}

}  // namespace cid
