#pragma once
// A picture element. A filled image shows only the part given by fillAmount (a level
// bar, a water gauge), cut horizontally, vertically or around its centre.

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

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void SetFillAmount(float amount);

    void Awake() override;

private:
    float fillAmount_ = 1;
};

}  // namespace cid
