#pragma once
// The report maze's compass ("Compass Icon"): turns about the screen's normal so that
// it points from the avatar to the selected objective (straight up for an objective
// towards +z, a quarter turn clockwise for one towards +x), and shows the icon and
// description of the objective selected by a switch or after a removal.

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;
class Image;
class Text;

class Compass : public Behaviour {
public:
    Handle<GameObject> playerTransform;
    Handle<GameObject> currentObjective;
    // The objectives still in play.
    std::vector<Handle<GameObject>> objectives;
    Handle<Image> objectiveImage;
    Handle<Text> objectiveDescription;
    int index = 0;

    // The next objective in play, round the list; the entry point of the switch button.
    void SwitchObjective();
    // Drops a reached objective; the compass then points to the first one left.
    void RemoveObjective(const GameObject& objectiveToRemove);

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldSet<Compass>& f);

private:
    void ShowCurrent();
};

}  // namespace cid
