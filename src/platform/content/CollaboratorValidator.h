#pragma once
// Checks, for every scene of the build list, the objects its behaviours declare they
// look up (Collaborators.h) against what the scene can provide: its own objects and
// those of the templates it refers to, active or not. A missing required collaborator
// is an error; a missing optional one a warning, since the game goes on without it.
// Each is reported at the line of the component that declares it.

#include <vector>

#include "platform/content/ContentProblem.h"

namespace cid {

class ContentLibrary;

struct CollaboratorReport {
    std::vector<ContentProblem> errors;
    std::vector<ContentProblem> warnings;
};

class CollaboratorValidator {
public:
    static CollaboratorReport Check(const ContentLibrary& library);
};

}  // namespace cid
