#pragma once
// A button of the pause's "Salvar jogo" window, bound to one of the slots that the
// title's "Jogo 1" to "Jogo 3" load. A click saves the game there and says so in
// `summary`, which tells beforehand what the slot holds; the autosave's slot 0 is not
// one of them, so a manual save is never overwritten by the next quest change.

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class Text;

class SaveSlotButton : public Behaviour {
public:
    std::int32_t ID = 1;
    // Where the slot's contents are told; optional.
    Handle<Text> summary;

    static constexpr const char* kSaved = "Jogo salvo!";
    static constexpr const char* kNotSaved = "Não deu para salvar agora";

    void Save();
    void OnEnable() override;

    static void DeclareFields(FieldSet<SaveSlotButton>& f);

private:
    void Tell();
};

}  // namespace cid
