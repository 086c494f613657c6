#pragma once
// A script of steps for the test pilot: one step a line, each starting when the one
// before it is done, so a script says what to do ("walk Tia Mei", "choose Obrigada")
// rather than at which frame. '#' starts a comment; names with spaces are quoted as in
// the frame-stamped format (InputScript.h), whose commands are steps too, one frame
// each. Every command is described with an example in docs/input.md.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/pilot/PilotStep.h"
#include "platform/content/ContentProblem.h"

namespace cid {

class PilotScript {
public:
    // A script whose first command line does not start with a frame number.
    static bool IsStepScript(std::string_view source);

    // Reads `source` (called `name` in messages); a recorded script that a step plays is
    // read from `folder`. Every bad line adds a problem; true when there was none.
    bool Parse(std::string_view source, std::string_view name, const std::filesystem::path& folder,
               std::vector<ContentProblem>& errors);

    const std::vector<PilotStep>& steps() const { return steps_; }
    const std::string& name() const { return name_; }

private:
    std::vector<PilotStep> steps_;
    std::string name_;
};

}  // namespace cid
