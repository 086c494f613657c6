/*
 * Registers the script as a component and ties its members, and each slide's, to the names that
 * scenes use for them; renaming a string here means renaming it in the scripts too.
 */
#include "app/videos/VideoScript.h"

#include "platform/content/FieldCodecs.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(VideoScript);

void Slide::DeclareFields(FieldSet<Slide>& f) {
    f.Add("title", &Slide::title).Add("say", &Slide::say).Add("show", &Slide::show);
    f.Add("cameraPosition", &Slide::cameraPosition).Add("cameraRotation", &Slide::cameraRotation);
    f.Add("pause", &Slide::pause);
}

void VideoScript::DeclareFields(FieldSet<VideoScript>& f) {
    f.Add("title", &VideoScript::title).Add("camera", &VideoScript::camera);
    f.Add("titleText", &VideoScript::titleText).Add("subtitleText", &VideoScript::subtitleText);
    f.Add("slides", &VideoScript::slides);
}

}  // namespace cid
