#pragma once
// The basket of the fruit collector: the left and right buttons send it one position
// towards their side (x = -2, 0, 2), at speed plus the game's acceleration. At each end
// only the button leading back is shown, and a press beyond an end is ignored.

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class FruitCollectorManager;

class BasketMovement : public Behaviour {
public:
    float speed = 1;  // units per second
    Handle<GameObject> leftButton;
    Handle<GameObject> rightButton;
    bool turnLeft = false;
    bool turnRight = false;
    std::array<int, 3> targetX{-2, 0, 2};
    int index = 1;  // 0 left, 1 middle, 2 right
    Handle<FruitCollectorManager> gameManager;

    void TurnLeft();
    void TurnRight();

    void Update() override;

    static void DeclareFields(FieldSet<BasketMovement>& f);

private:
    float Step() const;
};

}  // namespace cid
