/*
 * Sets an addition in words with four answers to choose from, and replaces it with a new one after
 * a wrong choice, so the answers cannot be tried one after another on the same question.
 */
#include "game/parents/ParentGate.h"

#include <algorithm>

#include "game/parents/NumberWords.h"
#include "platform/random/Random.h"

namespace cid {

void ParentGate::Ask() {
    a_ = Random::Range(11, 50);
    b_ = Random::Range(11, 50);
    question_ = "Quanto é " + NumberWords::Of(a_) + " mais " + NumberWords::Of(b_) + "?";
    // The right sum and three near ones, all different, in a shuffled order.
    static constexpr int kNear[] = {-10, -2, -1, 1, 2, 10};
    answers_[0] = Right();
    // The index advances only when the candidate is new. Six offsets, none of them zero, serve
    // three places, so unused ones always remain. For 41 they are 31, 39, 40, 42, 43 and 51.
    for (std::size_t i = 1; i < answers_.size();) {
        const int candidate = Right() + kNear[Random::Range(0, static_cast<int>(std::size(kNear)))];
        if (std::find(answers_.begin(), answers_.begin() + static_cast<std::ptrdiff_t>(i), candidate) !=
            answers_.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        answers_[i++] = candidate;
    }
    // A Fisher-Yates shuffle, since the right sum was put first.
    for (std::size_t i = answers_.size() - 1; i > 0; --i)
        std::swap(answers_[i], answers_[static_cast<std::size_t>(Random::Range(0, static_cast<int>(i) + 1))]);
}

bool ParentGate::Choose(int answer) {
    if (answer == Right()) return true;
    Ask();
    return false;
}

}  // namespace cid
