#pragma once
// One line of a script of steps: what the pilot does or waits for, with the line it
// came from so that a failure can name it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputScript.h"

namespace cid {

struct PilotStep {
    enum class Kind {
        Raw,       // a line of the frame-stamped format without its frame: one frame of input
        Walk,      // walk the avatar to an object
        Tap,       // tap an interface element by name or label
        Choose,    // pick a dialogue response by its text (continuing the lines before it)
        Continue,  // tap Continue until the conversation is over
        Type,      // type text into the text input being edited
        WaitFrames,
        WaitScene,
        WaitQuest,     // a quest (entry 0) or one of its entries has a state
        WaitVariable,
        WaitObject,    // an object with that name is active (value "gone": none is)
        Expect,        // a part of the dump's state has a value
        ExpectQuest,
        ExpectVariable,
        ExpectSave,    // a save slot's file holds a text
        ExpectNoSave,  // a save slot has no file
        Keep,          // remember a part of the dump's state
        ExpectKept,    // a part of the dump's state is as it was remembered
        Play,          // play the minigame of the active scene to a win or a loss
        PlayRecorded,  // play a frame-stamped script from this frame on
        Quit,          // quit the game: the runner starts it again from its first scene
    };

    Kind kind = Kind::Raw;
    int line = 0;
    std::string target;  // object, label, response, scene, quest title, variable, dump part, file
    std::string key;     // dump key
    std::vector<std::string> keys;  // keep: the keys kept (none: all)
    std::string value;   // state, value, text
    int number = 0;      // entry, frames, save slot
    float distance = 0;  // walk: how near counts as there (0: inside the object's trigger)
    float timeout = 0;   // seconds of game time; 0: the step's default
    bool lose = false;   // play: lose on purpose
    InputScriptEvent raw;
    InputScript recorded;  // PlayRecorded, frames from 1
};

}  // namespace cid
