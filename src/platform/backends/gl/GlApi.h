#pragma once
// The OpenGL entry points the renderers call: OpenGL 3.3 core through libepoxy on the
// desktop, OpenGL ES 3 (WebGL2 in a browser) where CID_GLES is set. The renderers keep
// to the part the two share.

#ifdef CID_GLES
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
