#pragma once
// The fruit collector: the pilot moves the basket, with the arrow buttons, under the
// lowest fruit still falling. Losing: it leaves the basket where it is, and the fruit
// that falls beside it soon makes the penalty.

#include "game/pilot/MinigameStrategy.h"

namespace cid {

class FruitCollectorStrategy : public MinigameStrategy {
public:
    explicit FruitCollectorStrategy(bool lose) : lose_(lose) {}
    void Frame(PilotFrame& f) override;

private:
    bool lose_;
    std::uint64_t nextLook_ = 0;
};

}  // namespace cid
