#pragma once
// The app stops being in front of the player: its window lost the focus or was
// minimised, or the system is sending it to the background, where it may be ended
// without another word. Behaviours holding work not yet on disk (a save waiting for
// its moment) subscribe to `Lost` and write it when it is raised; Lose() then waits
// until every file asked for is written.
//
// The window backend calls Lose() as soon as it hears, between frames (a phone pauses
// the app right after); the headless runner's input script does at the input step.

#include "platform/notify/Notification.h"

namespace cid {

class AppFocus {
public:
    static Notification<> Lost;

    // Tells the subscribers, then waits for the files they wrote. False when a write failed.
    static bool Lose();
};

}  // namespace cid
