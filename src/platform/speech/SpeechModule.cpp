/*
 * Pumps speech once at each end of frame.
 */
#include "platform/speech/SpeechModule.h"

#include "platform/speech/Speech.h"

namespace cid {

void SpeechModule::OnEndOfFrame(World&) { Speech::Pump(); }

}  // namespace cid
