/*
 * Raises Lost first, so the subscribers' writes are queued before Flush() waits.
 */
#include "platform/lifecycle/AppFocus.h"

#include "platform/io/BackgroundWriter.h"

namespace cid {

Notification<> AppFocus::Lost;

bool AppFocus::Lose() {
    Lost.Raise();
    return BackgroundWriter::Instance().Flush();
}

}  // namespace cid
