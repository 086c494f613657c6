/*
 * Ties a light's settings to content and keeps the light in its world's RenderRegistry from
 * OnEnable to OnDisable, so the registry's list holds the enabled ones.
 */
#include "platform/render/Light.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/RenderRegistry.h"

namespace cid {

CID_REGISTER_COMPONENT(Light);

void Light::DeclareFields(FieldSet<Light>& f) {
    f.Add("lightType", &Light::type).Add("color", &Light::color).Add("intensity", &Light::intensity);
    f.Add("range", &Light::range).Add("spotAngle", &Light::spotAngle).Add("shadows", &Light::shadows);
}

void Light::OnEnable() { RenderRegistry::Of(world()).Add(*this); }
void Light::OnDisable() { RenderRegistry::Of(world()).Remove(*this); }

}  // namespace cid
