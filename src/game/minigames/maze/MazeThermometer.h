#pragma once
// The rescue maze's thermometer: its image turns from its own colour towards red, and
// the bear's picture fades in, as the avatar nears the bear. The distance counts the
// world's x and height only (not z), as a share of the distance at the first frame.
// So that the colour is not the only cue, `hintText` (when set) says it in words:
// "Longe", "Perto", "Quase lá!".

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Color.h"

namespace cid {

class GameObject;
class Image;
class Text;

class MazeThermometer : public Behaviour {
public:
    Color originalColor;
    Color targetColor{1, 0, 0, 1};
    Color bearInitialColor{1, 1, 1, 0};
    Color bearTargetColor{1, 1, 1, 1};
    Handle<GameObject> player;
    Handle<GameObject> teddyBear;
    Handle<Image> bearImage;
    Handle<Image> image;
    Handle<Text> hintText;
    float maxDistance = 0;

    // The words for a closeness.
    static const char* Hint(float closeness);
    // 0 at the bear, 1 at the starting distance or farther. With no starting distance
    // (the avatar began on the bear) it is 0 at the bear and 1 anywhere else.
    float Closeness() const;

    void Start() override;
    void Update() override;

    static void DeclareFields(FieldSet<MazeThermometer>& f);

private:
    float Distance() const;
};

}  // namespace cid
