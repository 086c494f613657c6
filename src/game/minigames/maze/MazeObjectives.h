#pragma once
// A problem to report in the report maze (tagged "MazeObjective", with a trigger
// volume). The avatar reaching it in its turn plays "RightObjective" and either wins
// (the final one) or moves the sequence on, and the objective goes; out of turn it
// plays "WrongObjective" and stays. A finished play takes no more objectives.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class AudioManager;
class MazeReportManager;

class MazeObjectives : public Behaviour {
public:
    // What the compass shows for it.
    std::string description;
    // Its place in the sequence, from 1.
    int order = 1;
    // The compass's picture for it.
    std::string icon;
    bool finalObjective = false;
    Handle<MazeReportManager> gameManager;
    Handle<AudioManager> audio;

    void Start() override;
    void OnTriggerEnter(Collider& other) override;

    static void DeclareFields(FieldSet<MazeObjectives>& f);

private:
    // Reached in its turn: a second collider of the avatar in the same step counts for nothing.
    bool reached_ = false;
};

}  // namespace cid
