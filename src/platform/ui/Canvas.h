#pragma once
// The root of an interface: a screen overlay drawn over the 3D view, or a surface
// placed in the world (its Transform places it, its RectTransform gives its size).
//
// A screen overlay canvas scales its content with the screen: its elements are
// measured in canvas units, and a canvas unit is scaleFactor() pixels, blended
// between the width ratio and the height ratio of the screen to the reference
// resolution (matchWidthOrHeight 0: width only, 1: height only; the blend is taken
// on a logarithmic scale so that halving and doubling weigh the same), or, under
// Expand, the smaller ratio: the canvas is then at least the reference size both ways,
// so what is laid out for the reference fits every screen shape.
//
// Canvases draw in sortingOrder (higher on top; equal orders in scene order), every
// screen overlay above every canvas in the world. A canvas inside another canvas is
// laid out as part of the outer one, and drawn with it unless it overrides the sorting:
// then it and everything under it draw at its own sortingOrder among the root canvases
// (a modal window over the status display, the quest tracker and the side buttons),
// and take the touches in that order too. A modal one also shades what lies below it
// and takes every touch that lands outside its elements, so nothing under it is pressed.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/content/EnumNames.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/UiRect.h"

namespace cid {

struct Screen;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

template <>
struct EnumNames<RenderMode> {
    static constexpr std::array names{"ScreenSpaceOverlay", "WorldSpace"};
};
template <>
struct EnumNames<ScaleMode> {
    static constexpr std::array names{"ConstantPixelSize", "ScaleWithScreenSize"};
};
template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr std::array names{"MatchWidthOrHeight", "Expand"};
};

class Canvas : public Behaviour {
public:
    static void DeclareFields(FieldSet<Canvas>& f);

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Inside another canvas: draws at its own sortingOrder rather than in its place.
    bool overrideSorting = false;
    // With overrideSorting: a window that holds the screen while it shows.
    bool modal = false;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    // Pixels per canvas unit under ConstantPixelSize.
    float constantScaleFactor = 1;

    bool isScreenOverlay() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    // Pixels per canvas unit on this screen (1 for a canvas in the world). A screen
    // overlay is enlarged by `interfaceScale` (larger letters and buttons) as far as
    // its canvas stays kMinCanvasSize units or more, so whatever fits that size stays
    // on screen at every interface scale and screen shape.
    float ScaleFactorFor(const Screen& screen, float interfaceScale) const;
    float ScaleFactorFor(const Screen& screen) const;
    static constexpr glm::vec2 kMinCanvasSize{800, 480};
    // At the last layout.
    float scaleFactor() const { return scaleFactor_; }

private:
    friend class UiLayout;
    float scaleFactor_ = 1;
    // The root rectangle at the last layout, which the top elements are laid out in.
    UiRect rootRect_;
    glm::vec2 rootScale_{1.0f};
    glm::vec2 rootOffset_{0.0f};
    std::uint64_t version_ = 0;
};

}  // namespace cid
