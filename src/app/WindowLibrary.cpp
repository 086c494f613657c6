/*
 * Forwards two C-linkage entry points, whose unmangled names can be looked up at run time, to
 * DesktopRunner and VideoMaker.
 */
#include "app/WindowLibrary.h"

#include <iostream>

#include "app/DesktopRunner.h"

extern "C" int cid_run_desktop(const cid::RunOptions& options) { return cid::DesktopRunner(options).Run(); }

extern "C" int cid_make_video(const cid::VideoMakeOptions& options) {
    return cid::VideoMaker::Make(options, std::cout, std::cerr);
}
