#pragma once
// A picture element. A filled image shows only the part given by fillAmount (a level
// bar, a water gauge), cut horizontally, vertically or around its centre. A plain
// rectangle of colour (a panel, a button) is drawn with rounded corners, and with a
// soft shadow under it when it is a button or asks for one.

#include <array>
#include <string>

#include "platform/content/EnumNames.h"
#include "platform/ui/Graphic.h"

namespace cid {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::array names{"Simple", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial360"};
};

class Image : public Graphic {
public:
    static void DeclareFields(FieldSet<Image>& f);

    // The picture's name in the content; empty draws a plain rectangle of the colour.
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // In canvas units; kAutoRadius rounds by the size (square when it covers the screen).
    static constexpr float kAutoRadius = -1;
    float cornerRadius = kAutoRadius;
    // A soft shadow under a panel; buttons always have one.
    bool shadow = false;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void SetFillAmount(float amount);

    void Awake() override;

private:
    float fillAmount_ = 1;
};

}  // namespace cid
