// The rendering and media components load their editor fields from content files.

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderModule.h"
#include "platform/video/VideoPlayer.h"

namespace cid {
namespace {

TEST(RenderContent, ComponentsLoadTheirFields) {
    World world;
    world.AddModule(std::make_unique<RenderModule>());
    ContentLibrary library;
    // Emptied first, so that the lines gone through after the load come from this load.
    Log::Clear();
    const SceneDesc* scene = library.LoadSceneFromString(R"(scene: Media
objects:
  - name: Minimap Camera
    components:
      - type: Camera
        orthographic: true
        orthographicSize: 40
        cullingMask: 256
        targetTexture: {name: MinimapTexture, width: 512, height: 512}
  - name: Lamp
    position: [0, 0, -5]
    components:
      - type: MeshRenderer
        color: "#FF8000"
        mesh:
          parts:
            - {type: Cylinder, scale: [0.2, 2, 0.2]}
            - {type: Sphere, position: [0, 0, 12], color: [1, 1, 0.5]}
      - type: Light
        lightType: Point
        intensity: 0.6
        shadows: None
      - type: ParticleSystem
        duration: 2
        loop: false
        boundsSize: [3, 3, 3]
      - type: AudioSource
        clip: Music
        volume: 0.3
        loop: true
        playOnAwake: false
      - type: VideoPlayer
        clip: Video1
        playOnAwake: false
        targetTexture: {name: VideoTexture, width: 1280, height: 720}
)",
                                                         "media.yaml");
    // Each line logged during the load becomes a failure of its own. ADD_FAILURE does not stop the
    // test, so all of them are printed before the null check below can end it.
    for (const LogLine& line : Log::Lines()) ADD_FAILURE() << line.text;
    ASSERT_NE(scene, nullptr);
    // The world is never stepped here, so every check below sees the components as building the
    // scene left them.
    ObjectBuilder::BuildScene(world, *scene);

    const Camera& cam = *world.Find("Minimap Camera")->GetComponent<Camera>();
    EXPECT_TRUE(cam.orthographic);
    EXPECT_EQ(cam.orthographicSize, 40);
    // 256 is 1 << 8, so the mask holds layer 8 alone and layer 0 is left out.
    EXPECT_TRUE(cam.DrawsLayer(8));
    EXPECT_FALSE(cam.DrawsLayer(0));
    EXPECT_EQ(cam.targetTexture.name, "MinimapTexture");
    // 512 / 512: the aspect follows the target texture, not the screen.
    EXPECT_EQ(cam.aspect(), 1);

    GameObject& lamp = *world.Find("Lamp");
    const MeshRenderer& mesh = *lamp.GetComponent<MeshRenderer>();
    // "#FF8000" is 255, 128, 0. The comparison is exact, so the expected value is written as the
    // same division by 255 and not as a rounded decimal.
    EXPECT_EQ(mesh.color, Color(1, 128 / 255.0f, 0));
    ASSERT_EQ(mesh.mesh().parts.size(), 2u);
    EXPECT_EQ(mesh.mesh().parts[0].type, PrimitiveType::Cylinder);
    EXPECT_EQ(mesh.mesh().parts[1].color, Color(1, 1, 0.5f));
    // The loaded mesh, not the default box, makes the bounds: z from -5.5 to 7.5.
    EXPECT_FLOAT_EQ(mesh.bounds().max().z, 7.5f);

    EXPECT_EQ(lamp.GetComponent<Light>()->type, LightType::Point);
    EXPECT_FLOAT_EQ(lamp.GetComponent<Light>()->intensity, 0.6f);
    EXPECT_EQ(lamp.GetComponent<Light>()->shadows, LightShadows::None);
    const ParticleSystem& fx = *lamp.GetComponent<ParticleSystem>();
    EXPECT_FALSE(fx.loop);
    EXPECT_EQ(fx.boundsSize(), glm::vec3(3));
    // No frame has run yet, so the effect must have started during the build. Its entry in the
    // file has no playOnAwake key, which makes playing the default.
    EXPECT_TRUE(fx.isPlaying());  // played on awake
    const AudioSource& source = *lamp.GetComponent<AudioSource>();
    EXPECT_EQ(source.clip, "Music");
    EXPECT_FLOAT_EQ(source.volume, 0.3f);
    // Here the file says playOnAwake: false, and that must keep the source silent although a clip
    // is set and loop is on.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(lamp.GetComponent<VideoPlayer>()->targetTexture.width, 1280);
}

}  // namespace
}  // namespace cid
