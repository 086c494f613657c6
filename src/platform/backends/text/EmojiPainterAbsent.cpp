// The build without FreeType: stb_truetype draws no colour font, so pictures go
// without their emoji (their shapes are drawn all the same).
#include "platform/backends/text/EmojiPainter.h"

namespace cid {

struct EmojiPainter::Impl {};

EmojiPainter::EmojiPainter() = default;
EmojiPainter::~EmojiPainter() = default;

bool EmojiPainter::Paint(std::string_view, int, PictureImage&) { return false; }

}  // namespace cid
