// A scene whose click binding or component reference points at an object with a
// misspelt component type, as a half-written playground easily has: the file is
// refused with the unknown type's line, and loading it must not crash.

#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"

namespace cid::test {
namespace {

bool Reports(const std::vector<ContentProblem>& problems, int line, std::string_view text) {
    for (const ContentProblem& p : problems)
        if (p.line == line && p.message.find(text) != std::string::npos) return true;
    return false;
}

TEST(UnknownComponentReference, ABindingOrAReferenceToItsObjectIsRefusedWithoutACrash) {
    constexpr const char* kScene = R"(scene: Torta
objects:
  - name: Botão
    components:
      - type: Button
        onClick:
          - {target: Contador, method: Hit}
  - name: Placa
    components:
      - type: CameraFacingBillboard
        m_Camera: Contador
  - name: Contador
    components:
      - type: ContadorDeCliques
)";
    ContentLibrary library;
    const std::vector<ContentProblem> problems = library.LoadString(kScene, "torta.yaml");
    EXPECT_TRUE(Reports(problems, 14, "unknown component type \"ContadorDeCliques\"")) << problems.size();
    EXPECT_EQ(library.FindScene("Torta"), nullptr);
}

}  // namespace
}  // namespace cid::test
