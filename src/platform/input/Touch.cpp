/*
 * Gives each touch phase a fixed lower-case name; a value outside the enum falls through the
 * switch to "?".
 */
#include "platform/input/Touch.h"

namespace cid {

const char* ToString(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Ended: return "ended";
        case TouchPhase::Canceled: return "canceled";
    }
    return "?";
}

}  // namespace cid
