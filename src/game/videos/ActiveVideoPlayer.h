#pragma once
// A video on a surface of the world (a television): it plays only while some camera
// sees it, and starts again from the beginning when it comes back into view.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class VideoPlayer;

class ActiveVideoPlayer : public Behaviour {
public:
    Handle<VideoPlayer> videoPlayer;

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    static void DeclareFields(FieldSet<ActiveVideoPlayer>&) {}
};

}  // namespace cid
