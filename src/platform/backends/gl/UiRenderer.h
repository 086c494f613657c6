#pragma once
// Draws the interface model from the rectangles its layout computed: images (colour,
// picture, fill fraction), raw images (pictures cameras draw into too), texts, and the
// looks of pressed and switched-off controls. Screen overlays go over the finished
// 3D picture; canvases placed in the world are drawn inside each camera's view.

#include <string>
#include <vector>

#include "platform/backends/gl/GlApi.h"
#include <glm/glm.hpp>

#include "platform/backends/gl/RoundedPanel.h"
#include "platform/backends/text/TextLayout.h"

namespace cid {

class Camera;
class GameObject;
class Image;
class QuadBatch;
class RawImage;
class Text;
class TextFonts;
class TextureLibrary;
class UiModule;
struct Color;
struct UiDrawItem;

class UiRenderer {
public:
    UiRenderer(QuadBatch& batch, TextureLibrary& textures, TextFonts& fonts)
        : batch_(batch), textures_(textures), fonts_(fonts), panel_(batch) {}

    // `time` (seconds, unscaled) blinks the text cursor.
    void DrawOverlay(const UiModule& ui, glm::vec2 screenSize, double time);
    void DrawInWorld(const UiModule& ui, const Camera& camera, const glm::mat4& viewProjection, double time);

    // Element units to drawing space: screen pixels (overlay) or the world.
    struct Space {
        bool inWorld = false;
        glm::vec2 scale{1.0f}, offset{0.0f};
        glm::mat4 model{1.0f};
        float pixelsPerUnit = 1;
        // An overlay element's own turn about the screen's normal (cosine, sine), about its pivot.
        glm::vec2 turn{1.0f, 0.0f};
        glm::vec3 Map(glm::vec2 p) const {
            if (inWorld) return glm::vec3(model * glm::vec4(p, 0.0f, 1.0f));
            const glm::vec2 turned(turn.x * p.x - turn.y * p.y, turn.y * p.x + turn.x * p.y);
            return glm::vec3(scale * turned + offset, 0.0f);
        }
    };

private:
    void DrawItem(const UiDrawItem& item, const Space& space, const Text* caretText, double time);
    void DrawImage(const Image& image, const Space& space, glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    // A plain image: a rounded panel, with its shadow; pressed buttons sink into theirs.
    void DrawPanel(const Image& image, const Space& space, glm::vec2 min, glm::vec2 max, const glm::vec4& color);
    void DrawRadial(const Space& space, glm::vec2 min, glm::vec2 max, float fill, const glm::vec4& color);
    void DrawFocusRing(const Space& space, glm::vec2 min, glm::vec2 max);
    void DrawText(const Text& text, const Space& space, glm::vec2 min, glm::vec2 max, const glm::vec4& color,
                  bool caret);
    // The texture for a picture's name; 0 (plain colour) for none.
    GLuint Picture(const std::string& name);
    void Rect(const Space& space, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
              const glm::vec4& color);

    QuadBatch& batch_;
    TextureLibrary& textures_;
    TextFonts& fonts_;
    RoundedPanel panel_;
    TextPlacement placement_;  // reused from text to text
    std::vector<float> angles_;
    bool highContrast_ = false;  // of the interface being drawn
    glm::vec2 screenSize_{0.0f};  // of the overlay being drawn
    double time_ = 0;             // unscaled seconds, of the frame being drawn
    const GameObject* focused_ = nullptr;  // the keyboard's element, ringed
};

}  // namespace cid
