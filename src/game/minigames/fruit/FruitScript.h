#pragma once
// A falling fruit: it falls straight down at gravityValue plus the game's acceleration
// (read every frame, so a falling fruit speeds up with the game), tilts by a degree
// about x and y every 0.05 s up to 89, and is caught by whatever collider it meets or
// lost once it is below height 1. Either way it counts once and removes itself.

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace cid {

class FruitCollectorManager;

class FruitScript : public Behaviour {
public:
    static constexpr float kGroundHeight = 1;

    Handle<FruitCollectorManager> gameManager;
    float gravityValue = 1;  // units per second
    glm::vec3 moveVector{0, -1, 0};
    int typeOfFruit = 0;     // 0 apple, 1 pear, 2 banana

    bool counted() const { return counted_; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    static void DeclareFields(FieldSet<FruitScript>& f);

private:
    Routine Spin();
    // Counts the fruit, the first time only, and removes it.
    template <typename F>
    void Finish(F&& tell);

    bool counted_ = false;
};

}  // namespace cid
