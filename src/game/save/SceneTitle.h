#pragma once
// The name a player reads for a scene of the build list, on the title screen's saved
// games ("City" reads "Cidade").

#include <string>

#include "platform/content/FieldCodecs.h"
#include "platform/core/Fields.h"

namespace cid {

struct SceneTitle {
    std::string scene;  // as in the build list
    std::string title;

    static void DeclareFields(FieldSet<SceneTitle>& f) {
        f.Add("scene", &SceneTitle::scene).Add("title", &SceneTitle::title);
    }
};

}  // namespace cid
