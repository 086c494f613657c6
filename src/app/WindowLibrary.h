#pragma once
// The runs that draw, sound or make videos, in a library of their own
// (libcidadela_window.so beside the executable) that the executable opens only for
// them: headless runs, validation and the save-file tools start without the window's,
// drawing, sound, video and speech libraries.

#include "app/RunOptions.h"
#include "app/videos/VideoMaker.h"

extern "C" {
// A window, a screenshot or the frame benchmark (DesktopRunner); the exit code.
int cid_run_desktop(const cid::RunOptions& options);
// `cidadela video make`; the exit code.
int cid_make_video(const cid::VideoMakeOptions& options);
}
