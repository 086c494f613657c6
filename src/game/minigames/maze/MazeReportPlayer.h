#pragma once
// The report maze's avatar: a swipe sends it along an open corridor (up +z, down -z,
// right +x, left -x, whatever the camera faces) to the next maze point, where it stops
// exactly on the point, lights it and shows the arrows of the open corridors. Leaving
// any trigger volume costs a step. Nothing is read while the tutorial panel is open or
// once the play is finished.
//
// The displacement per physics step is fixed by the frame time of the swipe's frame,
// taken at most 1/30 s, and a step never carries the avatar past a maze point: it
// ends on the first point along its way, however long the step.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/content/TemplateRef.h"

namespace cid {

class Animator;
class AudioManager;
class GameObject;
class MazeReportManager;
class Rigidbody;
struct Touch;

class MazeReportPlayer : public Behaviour {
public:
    static constexpr float kLongestSwipeFrame = 1.0f / 30.0f;
    static constexpr float kPointLightHeight = 0.2f;

    TemplateRef pointLightTemplate;
    Handle<GameObject> pointLight;
    Handle<GameObject> tutorial;
    // The displacement per physics step while moving; zero when standing.
    glm::vec3 newPosition{0, 0, 1};
    Handle<Rigidbody> rigidbody;
    Handle<Animator> animator;
    Handle<MazeReportManager> mazeReportManager;
    Handle<AudioManager> audio;
    // The order number of the objective to reach next.
    int currentObjective = 1;
    bool isMoving = false;
    // The corridors open from the point last arrived at.
    bool turnLeft = false;
    bool turnRight = false;
    bool turnForward = true;
    bool turnBack = false;
    float speed = 10;
    // Pixels of finger movement within one frame that a swipe must exceed.
    float touchSensitive = 5;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void DeclareFields(FieldSet<MazeReportPlayer>& f);

private:
    void ReadSwipe(const Touch& touch);
    void Arrive(GameObject& point);
    void HideArrows();
    void PlacePointLight(const glm::vec3& at);
    void RemovePointLight();
    // The first maze point that `step` reaches from `from`, as a share of the step; 0 for none.
    float FirstPointAlong(const glm::vec3& from, const glm::vec3& step) const;

    std::vector<Handle<GameObject>> points_;
    // The light of the point last left, hidden until the next arrival.
    Handle<GameObject> spareLight_;
};

}  // namespace cid
