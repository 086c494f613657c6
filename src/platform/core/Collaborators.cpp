/*
 * Fills the handles a behaviour's type declares, at the moments each declaration names.
 */
#include "platform/core/Collaborators.h"

namespace cid {

void FillCollaborators(Behaviour& b, LookupWhen when) {
    for (const CollaboratorInfo& c : b.type().collaborators) {
        const bool firstFrame = when == LookupWhen::FirstFrame && c.when == LookupWhen::WhileEmpty;
        // Looks up even when the handle already holds something; only the refill below tests for
        // emptiness first.
        if (c.when == when || firstFrame) c.fill(b, c);
    }
}

void RefillEmptyCollaborators(Behaviour& b) {
    for (const CollaboratorInfo& c : b.type().collaborators)
        if (c.when == LookupWhen::WhileEmpty && c.isEmpty(b, c)) c.fill(b, c);
}

}  // namespace cid
