/*
 * Checks which renderers count as visible to the cameras of a world, and when their objects are
 * told. Each test places boxes and cameras, steps the world so that the render module works out
 * visibility, and compares the calls logged by a behaviour on each object with the ones expected.
 * Later tests let renderers rest until the registry files them as still, and check that they
 * answer just as moving ones do. The log is static and shared by all objects, so it is emptied at
 * the start of each test and on each reading.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderRegistry.h"

namespace cid {
namespace {

// Writes "name+" on becoming visible and "name-" on becoming invisible.
class VisibilityLog : public Behaviour {
public:
    // Kept in a function so that every instance writes to one list, in the order the hooks run.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    void OnBecameVisible() override { Lines().push_back(name() + '+'); }
    void OnBecameInvisible() override { Lines().push_back(name() + '-'); }
};

// A world with the render module and one tagged camera at the origin, which looks along +z.
// Objects at positive z are therefore ahead of it and those at negative z behind.
class VisibilityTest : public testing::Test {
protected:
    VisibilityTest() {
        // Lines of an earlier test would still be here, as the list outlives its world.
        VisibilityLog::Lines().clear();
        world.AddModule(std::make_unique<RenderModule>());
        camera = &AddCamera("Main Camera", {0, 0, 0});
        camera->gameObject().SetTag("MainCamera");
    }

    Camera& AddCamera(const std::string& name, const glm::vec3& position) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        return o.AddComponent<Camera>();
    }

    // No mesh is set, so the renderer has its default unit box, reaching 0.5 to each side of the
    // position.
    GameObject& AddSeen(const std::string& name, const glm::vec3& position) {
        GameObject& o = world.CreateObject(name);
        o.transform().SetPosition(position);
        o.AddComponent<MeshRenderer>();
        o.AddComponent<VisibilityLog>();
        return o;
    }

    std::vector<std::string> StepAndTake(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(1.0 / 60);
        std::vector<std::string> out;
        // Swapping with an empty list hands over the lines and clears the log in one go, so each
        // call returns only what happened since the last one.
        out.swap(VisibilityLog::Lines());
        return out;
    }

    using Lines = std::vector<std::string>;
    World world;
    Camera* camera = nullptr;
};

TEST_F(VisibilityTest, HooksRunOnlyWhenAnObjectLeavesOrReentersTheView) {
    GameObject& box = AddSeen("box", {0, 0, 10});
    EXPECT_EQ(StepAndTake(), Lines{"box+"});
    EXPECT_EQ(StepAndTake(5), Lines{});

    box.transform().SetPosition({0, 0, -10});  // behind the camera
    EXPECT_EQ(StepAndTake(), Lines{"box-"});
    EXPECT_EQ(StepAndTake(5), Lines{});

    box.transform().SetPosition({0, 0, 10});
    EXPECT_EQ(StepAndTake(), Lines{"box+"});
}

TEST_F(VisibilityTest, ARendererThatStartsUnseenGetsNoCall) {
    AddSeen("behind", {0, 0, -10});
    AddSeen("beyondFar", {0, 0, 2000});
    // Neither box was ever in view, so there is no "-" line either: becoming invisible is told
    // only after having been visible.
    EXPECT_EQ(StepAndTake(3), Lines{});
}

TEST_F(VisibilityTest, ViewVolumeOfPerspectiveAndOrthographicCameras) {
    struct Case {
        bool orthographic;
        glm::vec3 position;
        bool seen;
    };
    // Unit boxes, 16:9 screen. Perspective: 60 degrees vertical, so at depth 10.5 (a
    // box's far face) the view reaches y = +-6.06 and x = +-10.78. Orthographic size
    // 5: y = +-5, x = +-8.89.
    const Case cases[] = {
        {false, {0, 0, 10}, true},      {false, {0, 7.0f, 10}, false},  {false, {0, 6.0f, 10}, true},
        {false, {11.5f, 0, 10}, false}, {false, {10.5f, 0, 10}, true},  {false, {0, 0, -0.6f}, false},
        {false, {0, 0, 999}, true},     {false, {0, 0, 1001}, false},   {true, {0, 0, 10}, true},
        {true, {0, 5.4f, 10}, true},    {true, {0, 5.6f, 10}, false},   {true, {9.3f, 0, 10}, true},
        {true, {9.5f, 0, 10}, false},   {true, {0, 0, -10}, false},     {true, {0, 0, 0.5f}, true},
    };
    // A box counts as soon as any of it is inside. In perspective, y = 7 puts the lower edge at
    // 6.5, outside 6.06, while y = 6 puts it at 5.5, inside. At z = 999 and 1001 the near faces,
    // 998.5 and 1000.5, lie on either side of the far plane. In the orthographic view x = 9.3
    // starts at 8.8, inside 8.89, and x = 9.5 at 9.0, outside.
    for (const Case& c : cases) {
        // Each case has a world of its own, so neither the fixture's camera nor the box of the
        // case before can take part.
        World w;
        w.AddModule(std::make_unique<RenderModule>());
        Camera& cam = w.CreateObject("cam").AddComponent<Camera>();
        cam.orthographic = c.orthographic;
        GameObject& box = w.CreateObject("box");
        box.transform().SetPosition(c.position);
        auto& r = box.AddComponent<MeshRenderer>();
        w.Step(1.0 / 60);
        EXPECT_EQ(r.isVisible(), c.seen) << "orthographic " << c.orthographic << " at " << c.position.x << ", "
                                         << c.position.y << ", " << c.position.z;
    }
}

TEST_F(VisibilityTest, CullingMaskHidesLayersTheCameraDoesNotDraw) {
    GameObject& box = AddSeen("box", {0, 0, 10});
    box.SetLayer(8);
    // Clears bit 8 and leaves the other layers on; the later mask, 1 << 8, does the opposite, so
    // moving the box to layer 0 then hides it.
    camera->cullingMask = ~(1 << 8);
    EXPECT_EQ(StepAndTake(), Lines{});
    camera->cullingMask = 1 << 8;
    EXPECT_EQ(StepAndTake(), Lines{"box+"});
    box.SetLayer(0);
    EXPECT_EQ(StepAndTake(), Lines{"box-"});
}

TEST_F(VisibilityTest, ADisabledOrDeactivatedCameraSeesNothing) {
    AddSeen("box", {0, 0, 10});
    EXPECT_EQ(StepAndTake(), Lines{"box+"});
    camera->SetEnabled(false);
    EXPECT_EQ(StepAndTake(), Lines{"box-"});
    camera->SetEnabled(true);
    EXPECT_EQ(StepAndTake(), Lines{"box+"});
    camera->gameObject().SetActive(false);
    EXPECT_EQ(StepAndTake(), Lines{"box-"});
}

TEST_F(VisibilityTest, SeenByAnyCameraCountsAsVisible) {
    Camera& back = AddCamera("Back Camera", {0, 0, 0});
    back.transform().SetEulerAngles({0, 180, 0});  // looks along -z
    GameObject& box = AddSeen("box", {0, 0, 10});
    EXPECT_EQ(StepAndTake(), Lines{"box+"});

    box.transform().SetPosition({0, 0, -10});  // out of the main view, into the back one
    // One view is left and the other entered within the same frame. Visibility is the sum over all
    // cameras, so nothing changed for the box and no hook runs.
    EXPECT_EQ(StepAndTake(), Lines{});
    back.SetEnabled(false);
    EXPECT_EQ(StepAndTake(), Lines{"box-"});
}

TEST_F(VisibilityTest, SwitchingTheRendererOffTellsItsObject) {
    GameObject& box = AddSeen("box", {0, 0, 10});
    auto& renderer = *box.GetComponent<MeshRenderer>();
    EXPECT_EQ(StepAndTake(), Lines{"box+"});

    // Only the renderer goes off. The object and its log stay active, so there is still someone to
    // tell.
    renderer.SetEnabled(false);
    EXPECT_EQ(StepAndTake(), Lines{"box-"});
    renderer.SetEnabled(true);
    EXPECT_EQ(StepAndTake(), Lines{"box+"});

    // Off and on again within one frame changes nothing that was seen.
    renderer.SetEnabled(false);
    renderer.SetEnabled(true);
    EXPECT_EQ(StepAndTake(), Lines{});
}

TEST_F(VisibilityTest, AReactivatedObjectIsSeenAfresh) {
    GameObject& box = AddSeen("box", {0, 0, 10});
    EXPECT_EQ(StepAndTake(), Lines{"box+"});
    box.SetActive(false);  // its behaviours are off: nobody to tell
    EXPECT_EQ(StepAndTake(), Lines{});
    box.SetActive(true);
    // Deactivation made the object forget it had been seen, so a second "+" comes without a "-"
    // between.
    EXPECT_EQ(StepAndTake(), Lines{"box+"});
}

TEST_F(VisibilityTest, OnlyRunningBehavioursAreTold) {
    GameObject& box = AddSeen("box", {0, 0, 10});
    box.GetComponent<VisibilityLog>()->SetEnabled(false);
    EXPECT_EQ(StepAndTake(), Lines{});
    // The disabled log misses the call, but the renderer's own state is kept up all the same.
    EXPECT_TRUE(box.GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(VisibilityTest, EveryPartOfACompositeMeshCounts) {
    GameObject& o = AddSeen("lamp", {0, 0, -5});  // its origin is behind the camera
    Mesh mesh;
    mesh.parts.push_back(MeshPart{.type = PrimitiveType::Cylinder});
    mesh.parts.push_back(MeshPart{.type = PrimitiveType::Sphere, .position = {0, 0, 10}});
    o.GetComponent<MeshRenderer>()->SetMesh(mesh);
    // The sphere's centre is at -5 + 10 = 5, in front of the camera, while the cylinder stays
    // behind it at -5. Once the sphere is taken out below, nothing is left in view.
    EXPECT_EQ(StepAndTake(), Lines{"lamp+"});

    mesh.parts.pop_back();
    o.GetComponent<MeshRenderer>()->SetMesh(mesh);
    EXPECT_EQ(StepAndTake(), Lines{"lamp-"});
}

TEST_F(VisibilityTest, BoundsFollowParentsAndScale) {
    GameObject& parent = world.CreateObject("parent");
    GameObject& box = AddSeen("box", {0, 0, 0});
    box.transform().SetParent(&parent.transform());
    box.transform().SetLocalPosition({0, 0, -2});
    box.transform().SetLocalScale({1, 1, 2});
    // Scale 2 on z gives a half depth of 1, so the box runs from -3 to -1, behind the camera.
    // Moving the parent to 20 brings the centre to 20 - 2 = 18.
    const Bounds& b = box.GetComponent<MeshRenderer>()->bounds();
    EXPECT_FLOAT_EQ(b.center.z, -2);
    EXPECT_FLOAT_EQ(b.extents.z, 1);
    EXPECT_EQ(StepAndTake(), Lines{});

    parent.transform().SetPosition({0, 0, 20});
    EXPECT_FLOAT_EQ(box.GetComponent<MeshRenderer>()->bounds().center.z, 18);
    EXPECT_EQ(StepAndTake(), Lines{"box+"});
}

// Switches other renderers off and on while the module walks its list.
class Meddler : public Behaviour {
public:
    std::vector<MeshRenderer*> victims;
    // Flips each victim and adds a renderer from inside the hook, so the set of renderers both
    // changes and grows while visibility is being worked out.
    void OnBecameVisible() override {
        for (MeshRenderer* v : victims) v->SetEnabled(!v->enabled());
        gameObject().world().CreateObject("late").AddComponent<MeshRenderer>();
    }
};

TEST_F(VisibilityTest, HooksMaySwitchRenderersWhileVisibilityIsWorkedOut) {
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 6; ++i) boxes.push_back(AddSeen(fmt::format("b{}", i), {0, 0, 10}).GetComponent<MeshRenderer>());
    GameObject& meddler = AddSeen("meddler", {0, 0, 10});
    auto& m = meddler.AddComponent<Meddler>();
    // The first, the last and a middle box, so that the switching is not confined to one end of
    // the list.
    m.victims = {boxes[0], boxes[5], boxes[2]};
    // The lines are dropped on purpose: which boxes get a call in this frame depends on the order
    // of the walk.
    StepAndTake();
    // Every box is still in view whatever was switched: two more frames settle it.
    for (MeshRenderer* b : boxes) b->SetEnabled(true);
    // The meddler stays in view, so its hook does not run again and the boxes keep the state just
    // set.
    StepAndTake(2);
    for (MeshRenderer* b : boxes) EXPECT_TRUE(b->isVisible()) << b->name();
}

// Renderers that stayed put are filed still on the registry's grid, and every change
// that can alter what a camera sees of them must reach the pass all the same.
TEST_F(VisibilityTest, StillRenderersAnswerEveryChangeAsMovingOnesDo) {
    struct Case {
        const char* what;
        // Gets both objects, as a case may move the box itself or only the parent that carries it.
        std::function<void(GameObject& box, GameObject& holder)> change;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"moved behind the camera", [](GameObject& box, GameObject&) { box.transform().SetPosition({0, 0, -10}); },
         {"box-"}},
        {"carried away by its parent",
         [](GameObject&, GameObject& holder) { holder.transform().SetPosition({0, 0, -40}); }, {"box-"}},
        {"put on a layer the camera leaves out", [](GameObject& box, GameObject&) { box.SetLayer(3); }, {"box-"}},
        {"its mesh moved out of view",
         [](GameObject& box, GameObject&) {
             Mesh mesh;
             mesh.parts.push_back(MeshPart{.type = PrimitiveType::Box, .position = {0, 0, -30}});
             box.GetComponent<MeshRenderer>()->SetMesh(mesh);
         },
         {"box-"}},
        {"switched off", [](GameObject& box, GameObject&) { box.GetComponent<MeshRenderer>()->SetEnabled(false); },
         {"box-"}},
        {"left alone", [](GameObject&, GameObject&) {}, {}},
    };
    // Layer 3 is left out from the start, so the case that moves the box there needs no change to
    // the camera.
    camera->cullingMask = ~(1 << 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& holder = world.CreateObject("holder");
        GameObject& box = AddSeen("box", {0, 0, 10});
        box.transform().SetParent(&holder.transform());
        // A far-off neighbour behind the camera, so the grid reaches beyond the view.
        GameObject& far = AddSeen("far", {500, 0, -500});
        EXPECT_EQ(StepAndTake(), Lines{"box+"});
        StepAndTake(40);
        // The 40 quiet frames let both renderers be filed as still; the holder has none. Without
        // this check a case could pass while the box was still treated as moving.
        EXPECT_EQ(RenderRegistry::Of(world).stillCount(), 2u);
        c.change(box, holder);
        // A single frame must be enough for the change to show.
        EXPECT_EQ(StepAndTake(), c.expected);
        // The box goes with its parent. The step after the two calls lets the world settle and
        // drops any lines, so the next case again counts just two still renderers.
        world.Destroy(holder);
        world.Destroy(far);
        StepAndTake();
    }
}

TEST_F(VisibilityTest, StillRenderersAreSeenWhereverTheCameraTurns) {
    // A ring of boxes around the camera, then more placed farther out once the first
    // are filed, so the grid is laid out again to cover them.
    std::vector<GameObject*> boxes;
    // Eight boxes 45 degrees apart at radius 20. Sine gives x and cosine z, so angle 0 is straight
    // ahead.
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i));
        boxes.push_back(&AddSeen(fmt::format("b{}", i), {20 * std::sin(a), 0, 20 * std::cos(a)}));
    }
    StepAndTake(40);
    for (int i = 0; i < 8; ++i) {
        // The outer ring is turned by half a step, 22.5 degrees, so its boxes stand between the
        // inner ones as seen from the camera.
        const float a = glm::radians(45.0f * static_cast<float>(i) + 22.5f);
        boxes.push_back(&AddSeen(fmt::format("c{}", i), {900 * std::sin(a), 0, 900 * std::cos(a)}));
    }
    camera->farClipPlane = 2000;
    StepAndTake(40);
    // All 8 + 8 boxes must be filed before the camera starts turning, or the loop would not test
    // still ones.
    EXPECT_EQ(RenderRegistry::Of(world).stillCount(), 16u);
    for (float yaw = 0; yaw < 360; yaw += 15) {
        camera->transform().SetEulerAngles({0, yaw, 0});
        StepAndTake();
        // The frustum is tested directly against every box, without the grid, and that answer is
        // the reference. It is read after the step, with the camera still where the frame saw it.
        const Frustum view = camera->frustum();
        for (GameObject* b : boxes) {
            const auto* r = b->GetComponent<MeshRenderer>();
            EXPECT_EQ(r->isVisible(), view.Intersects(r->bounds())) << b->name() << " at yaw " << yaw;
        }
    }
}

TEST_F(VisibilityTest, AWideStillRendererIsSeenFarFromItsCentre) {
    // A ground 300 units across, centred far to the side of a small top-down view.
    GameObject& ground = AddSeen("ground", {-150, -1, 0});
    // The ground now covers x from -300 to 0, so the first view, 8.89 to each side of x = 0, takes
    // in only its edge.
    ground.transform().SetLocalScale({300, 1, 300});
    AddSeen("post", {150, 0, 150});
    camera->orthographic = true;
    camera->orthographicSize = 5;
    camera->transform().SetPosition({0, 50, 0});
    camera->transform().SetEulerAngles({90, 0, 0});
    StepAndTake(40);
    ASSERT_EQ(RenderRegistry::Of(world).stillCount(), 2u);
    // The view now covers x from about -18.9 to -1.1, all of it over the ground but some 140 units
    // from its centre. Looking the ground up by its centre alone would lose it.
    camera->transform().SetPosition({-10, 50, 0});
    EXPECT_EQ(StepAndTake(), Lines{});
    // An empty log would also fit a ground that was never seen, so the state is checked as well.
    EXPECT_TRUE(ground.GetComponent<MeshRenderer>()->isVisible());
}

TEST_F(VisibilityTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    Camera& other = AddCamera("Other", {0, 0, 0});
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    // The other camera is enabled but has no tag yet, so it does not stand in.
    EXPECT_EQ(Camera::main(), nullptr);
    other.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &other);
    camera->SetEnabled(true);
    // Both cameras are now enabled and tagged. The one switched back on does not take its place
    // again, although it was created first.
    EXPECT_EQ(Camera::main(), &other);
}

}  // namespace
}  // namespace cid
