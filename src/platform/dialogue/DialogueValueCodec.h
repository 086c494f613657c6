#pragma once
// Lets content files set a DialogueValue field the way the dialogue database writes
// values: a plain number is a number, plain true / false a boolean, anything else
// (and every quoted value) a text.

#include "platform/content/FieldCodecs.h"
#include "platform/dialogue/DialogueValue.h"

namespace cid {

template <>
struct CodecOf<DialogueValue> {
    static const FieldCodec& Get();
};

}  // namespace cid
