#pragma once
// A process-wide notification: an ordered list of (behaviour, operation) subscribers.
//
//   static Notification<int> ScoreChanged;
//   ScoreChanged.Subscribe<&Hud::OnScore>(*this);   // in OnEnable
//   ScoreChanged.Unsubscribe<&Hud::OnScore>(*this); // in OnDisable
//   ScoreChanged.Raise(10);
//
// Raising calls the subscribers of a snapshot taken when the raise begins, so one
// that unsubscribes (itself or another) while being called does not disturb the
// rest. A removed behaviour that forgot to unsubscribe is skipped, never called.

#include <cstddef>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

template <typename... Args>
class Notification {
public:
    using Thunk = void (*)(Behaviour&, Args...);

    template <auto Method, typename T>
    void Subscribe(T& subscriber) {
        subscribers_.push_back({Handle<Behaviour>(static_cast<Behaviour*>(&subscriber)), &Call<Method, T>});
    }

    // Removes one matching subscription; nothing when there is none.
    template <auto Method, typename T>
    void Unsubscribe(T& subscriber) {
        const Handle<Behaviour> who(static_cast<Behaviour*>(&subscriber));
        for (std::size_t i = 0; i < subscribers_.size(); ++i) {
            if (subscribers_[i].owner == who && subscribers_[i].thunk == &Call<Method, T>) {
                subscribers_.erase(subscribers_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    void Raise(Args... args) {
        if (subscribers_.empty()) return;
        // Raises nest (a subscriber may raise again), so each level takes its own
        // snapshot from a small pool instead of allocating every time.
        const std::size_t level = depth_++;
        if (level == snapshots_.size()) snapshots_.emplace_back();
        snapshots_[level].assign(subscribers_.begin(), subscribers_.end());
        for (std::size_t i = 0; i < snapshots_[level].size(); ++i) {
            const Subscriber s = snapshots_[level][i];
            if (Behaviour* b = s.owner.get(); b && !b->removing()) s.thunk(*b, args...);
        }
        --depth_;
    }

    std::size_t subscriberCount() const { return subscribers_.size(); }
    void Clear() { subscribers_.clear(); }

private:
    struct Subscriber {
        Handle<Behaviour> owner;
        Thunk thunk;
    };

    template <auto Method, typename T>
    static void Call(Behaviour& b, Args... args) {
        (static_cast<T&>(b).*Method)(args...);
    }

    std::vector<Subscriber> subscribers_;
    std::vector<std::vector<Subscriber>> snapshots_;
    std::size_t depth_ = 0;
};

}  // namespace cid
