/*
 * Registers the probe components, so that content text can name their types.
 */
#include "ContentTestComponents.h"

namespace cid::test {

CID_REGISTER_COMPONENT(Probe);
CID_REGISTER_COMPONENT(ProbeTarget);
CID_REGISTER_COMPONENT(ProbeTargetVariant);
CID_REGISTER_COMPONENT(ProbeOther);

}  // namespace cid::test
