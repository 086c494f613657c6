// Models are files of their own: their parts merge into one shape when the file is
// read, renderers name them, and every fault is reported at its line.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Model.h"
#include "platform/render/ModelAttachment.h"
#include "platform/render/RenderModule.h"

namespace cid {
namespace {

// The post spans y from 0 to 4 and the globe from 3.9 to 4.5, which gives the bounds the tests
// expect. Each point leaves out a field, rotation for luz and position for base, so both must be
// optional.
constexpr const char* kLamp = R"(# a lamp post
model: Poste
parts:
  - {type: Cylinder, size: [0.2, 4, 0.2], position: [0, 2, 0], color: "#455A64"}
  - {type: Sphere, size: [0.6, 0.6, 0.6], position: [0, 4.2, 0], color: "#FFF59D"}
points:
  - {name: luz, position: [0, 4.2, 0]}
  - {name: base, rotation: [0, 90, 0]}
)";

TEST(ModelContent, RenderersOfAModelShareItsShapeAndBoundsAndChildrenAttachToItsPoints) {
    ContentLibrary library;
    ASSERT_TRUE(library.LoadString(kLamp, "Poste.yaml").empty());
    // This pointer is compared again after the scene is loaded into the same library, so the model
    // has to stay at its address while more content is read.
    const Model* lamp = library.FindModel("Poste");
    ASSERT_NE(lamp, nullptr);
    EXPECT_NE(lamp->shape.id, 0u);
    EXPECT_FALSE(lamp->shape.geometry.indices.empty());
    EXPECT_NEAR(lamp->shape.bounds.min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(lamp->shape.bounds.max().y, 4.5f, 1e-4f);

    const SceneDesc* scene = library.LoadSceneFromString(R"(scene: Rua
objects:
  - name: Poste 1
    position: [10, 0, 0]
    components:
      - {type: MeshRenderer, model: Poste}
    children:
      - name: Luz
        components:
          - {type: ModelAttachment, point: {model: Poste, name: luz}}
  - name: Poste 2
    components:
      - {type: MeshRenderer, model: Poste, color: "#FF0000"}
  - name: Caixa
    components:
      - type: MeshRenderer
  - name: Outra Caixa
    components:
      - type: MeshRenderer
)",
                                                         "Rua.yaml");
    ASSERT_NE(scene, nullptr);
    World world;
    world.AddModule(std::make_unique<RenderModule>());
    ObjectBuilder::BuildScene(world, *scene);
    const auto* one = world.Find("Poste 1")->GetComponent<MeshRenderer>();
    const auto* two = world.Find("Poste 2")->GetComponent<MeshRenderer>();
    // Addresses are compared, not contents: both renderers must refer to the library's own shape
    // and not to copies of it.
    EXPECT_EQ(&one->shape(), &lamp->shape);
    // Poste 2 sets a colour of its own and still shares the shape, so a renderer's colour must
    // never be written into the shared geometry.
    EXPECT_EQ(&two->shape(), &lamp->shape);
    // The bounds are in world space: the model is centred on x = 0 and its object stands at x =
    // 10.
    EXPECT_NEAR(one->bounds().center.x, 10.0f, 1e-4f);
    EXPECT_NEAR(one->bounds().max().y, 4.5f, 1e-4f);
    // Luz has no position in the scene. The attachment puts it on the point luz of its parent's
    // model, so (10, 0, 0) plus (0, 4.2, 0) gives the expected place.
    EXPECT_EQ(world.Find("Luz")->transform().position(), glm::vec3(10, 4.2f, 0));

    // Renderers of the same parts of their own share one shape, looked up once each.
    const auto* box = world.Find("Caixa")->GetComponent<MeshRenderer>();
    const auto* other = world.Find("Outra Caixa")->GetComponent<MeshRenderer>();
    EXPECT_EQ(&box->shape(), &other->shape());
    EXPECT_NE(box->shape().id, lamp->shape.id);
    // These renderers name no model, so their shape comes from the mesh they hold themselves.
    // Merging that mesh again must give as many vertices as the shared shape has.
    EXPECT_EQ(box->shape().geometry.vertices.size(), MeshGeometry::Merge(box->mesh()).vertices.size());
}

// The sizes differ from side to side, so a part that mixes up its axes or ignores one of them
// fails. The outline has a notch at (0, 0), which makes it concave, so its faces cannot be filled
// by a simple fan from any corner.
TEST(ModelContent, EveryKindOfPartFillsTheSizeItIsGiven) {
    ContentLibrary library;
    ASSERT_TRUE(library
                    .LoadString(R"(model: Tudo
parts:
  - {type: Box, size: [2, 1, 1]}
  - {type: RoundedBox, size: [2, 1, 1], radius: 0.2}
  - {type: Cylinder, size: [2, 1, 1]}
  - {type: Cone, size: [2, 1, 1]}
  - {type: Sphere, size: [2, 1, 1]}
  - {type: Capsule, size: [1, 3, 1]}
  - {type: Wedge, size: [2, 1, 1]}
  - {type: Torus, size: [2, 0.5, 1]}
  - {type: Outline, points: [[-1, -0.5], [1, -0.5], [1, 0.5], [0, 0], [-1, 0.5]], depth: 1}
)",
                                "Tudo.yaml")
                    .empty());
    const Model& all = *library.FindModel("Tudo");
    // One part at a time: each shape stays inside its box and reaches its sides.
    for (const ModelPart& part : all.parts) {
        const MeshGeometry g = MeshGeometry::Merge(std::vector<ModelPart>{part});
        ASSERT_FALSE(g.indices.empty());
        // The limits start inside out, so the first vertex sets both of them.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : g.vertices) lo = glm::min(lo, v.position), hi = glm::max(hi, v.position);
        // An outline has no size field. Its points run from -1 to 1 across and -0.5 to 0.5 up, and
        // with a depth of 1 that makes 2 by 1 by 1.
        const glm::vec3 size = part.type == ModelPartType::Outline ? glm::vec3(2, 1, 1) : part.size;
        const std::string_view name = EnumNames<ModelPartType>::names[static_cast<std::size_t>(part.type)];
        EXPECT_LT(glm::length(hi - lo - size), 1e-3f) << name;
        // Every triangle is wound the way its vertices face, so none is culled as a back face.
        for (std::size_t i = 0; i < g.indices.size(); i += 3) {
            const MeshVertex &a = g.vertices[g.indices[i]], &b = g.vertices[g.indices[i + 1]],
                             &c = g.vertices[g.indices[i + 2]];
            const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle with no area has no facing to compare, and its cross product would fail
            // the strict test below.
            if (glm::length(face) < 1e-9f) continue;
            // The cross product follows the winding and the sum follows the shading normals; a
            // positive dot product means that the two agree.
            EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0.0f) << name << " triangle " << i / 3;
        }
    }
}

// One faulty part, written as it stands in the file, and a piece of the message it must cause.
// Only a piece is matched, so the rest of the wording can change freely.
struct BadModel {
    const char* part;
    const char* message;
};

TEST(ModelContent, FaultsAreReportedAtTheirLine) {
    const BadModel cases[] = {
        {"{type: Bx, size: [1, 1, 1]}", "expected one of"},
        {"{type: Box}", "a Box needs a size"},
        {"{type: Box, size: [1, 0, 1]}", "every side must be above 0"},
        {"{type: Box, size: [1, -2, 1]}", "every side must be above 0"},
        {"{type: Box, size: [1, 1, 1], radius: 0.1}", "a Box has no radius"},
        {"{type: RoundedBox, size: [1, 1, 1], radius: 0.5}", "below 0.5"},
        {"{type: Torus, size: [1, 1, 1]}", "narrower than it is across"},
        {"{type: Outline, points: [[0, 0], [1, 0]], depth: 1}", "at least 3 points"},
        {"{type: Outline, points: [[0, 0], [1, 1], [1, 0], [0, 1]], depth: 1}", "crosses itself"},
        {"{type: Outline, points: [[0, 0], [1, 0], [0, 1]]}", "needs a depth"},
        {"{type: Outline, points: [[0, 0], [1, 0], [0, 1]], depth: 1, size: [1, 1, 1]}", "sized by its points"},
        {"{type: Box, size: [1, 1, 1], colour: red}", "has no field \"colour\""},
    };
    for (const BadModel& c : cases) {
        // A new library for each case keeps the results apart, since every case defines a model of
        // the same name.
        ContentLibrary library;
        const auto problems =
            library.LoadString(std::string("model: Ruim\nparts:\n  - {type: Box, size: [1, 1, 1]}\n  - ") + c.part + "\n",
                               "Ruim.yaml");
        // Exactly one problem is expected, so a fault must not set off further reports about the
        // same part.
        ASSERT_EQ(problems.size(), 1u) << c.part;
        EXPECT_EQ(problems[0].file, "Ruim.yaml");
        EXPECT_EQ(problems[0].line, 4) << c.part;
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
        // The valid box does not save the model: one bad part keeps the whole of it out of the
        // library.
        EXPECT_EQ(library.FindModel("Ruim"), nullptr);
    }
}

// The lamp is loaded first and stays in the library throughout, because the later cases need a
// model whose points can be listed and whose name is already taken.
TEST(ModelContent, NamesThatDoNotResolveAreReportedWhereTheyAreWritten) {
    ContentLibrary library;
    ASSERT_TRUE(library.LoadString(kLamp, "Poste.yaml").empty());
    Log::Clear();
    const auto unknown = library.LoadString(
        "template: Rua\ncomponents:\n  - type: MeshRenderer\n    model: Postee\n", "Rua.yaml");
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0].line, 4);
    EXPECT_NE(unknown[0].message.find("no model named \"Postee\""), std::string::npos) << unknown[0].message;

    const auto point = library.LoadString(
        "template: Luz\ncomponents:\n  - type: ModelAttachment\n    point: {model: Poste, name: lampada}\n", "Luz.yaml");
    ASSERT_EQ(point.size(), 1u);
    EXPECT_EQ(point[0].line, 4);
    EXPECT_NE(point[0].message.find("model \"Poste\" has no point \"lampada\" (its points: luz, base)"),
              std::string::npos)
        << point[0].message;

    // The same text under another file name clashes by model name, and the message points to the
    // file that defined it first.
    const auto twice = library.LoadString(kLamp, "Outro.yaml");
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_NE(twice[0].message.find("model \"Poste\" is already defined in Poste.yaml"), std::string::npos);

    const auto named = library.LoadString("model: Par\nparts:\n  - {type: Box, size: [1, 1, 1]}\npoints:\n  - {name: a}\n  - {name: a}\n",
                                          "Par.yaml");
    ASSERT_EQ(named.size(), 1u);
    EXPECT_EQ(named[0].line, 6);
    EXPECT_NE(named[0].message.find("point \"a\" is named twice"), std::string::npos);
}

}  // namespace
}  // namespace cid
