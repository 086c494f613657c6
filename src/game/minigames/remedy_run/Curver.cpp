/*
 * Looks up the shader property's id on enabling, then sends curveStrength every frame, so a change
 * in strength shows at the next update.
 */
#include "game/minigames/remedy_run/Curver.h"

#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/Shader.h"

namespace cid {

CID_REGISTER_COMPONENT(Curver);

void Curver::DeclareFields(FieldSet<Curver>& f) { f.Add("curveStrength", &Curver::curveStrength); }

void Curver::OnEnable() { m_CurveStrengthID = Shader::PropertyToID("_CurveStrength"); }

void Curver::Update() { Shader::SetGlobalFloat(m_CurveStrengthID, curveStrength); }

}  // namespace cid
