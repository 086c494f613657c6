#pragma once
// The script of one educational video, written as a scene of content/videos/: the
// slides in order, each with its title, its narration (spoken, and shown as
// subtitles), the objects of the file it shows and where the camera stands. Objects
// no slide names are seen throughout (the ground, the sky's light). The video maker
// plays it; nothing in the game carries it.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class Text;

struct Slide {
    std::string title;
    std::string say;  // the narration, in pt-BR
    std::vector<Handle<GameObject>> show;
    glm::vec3 cameraPosition{0, 6, -14};
    glm::vec3 cameraRotation{15, 0, 0};  // Euler degrees
    float pause = 1.0f;                  // seconds of quiet after the narration

    static void DeclareFields(FieldSet<Slide>& f);
};

class VideoScript : public Behaviour {
public:
    std::string title;
    Handle<GameObject> camera;
    Handle<Text> titleText;
    Handle<Text> subtitleText;
    std::vector<Slide> slides;

    static void DeclareFields(FieldSet<VideoScript>& f);
};

}  // namespace cid
