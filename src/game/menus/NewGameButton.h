#pragma once
// The title's "Novo jogo": with no game saved along the way it starts at once (the
// ExitGame reset, then the ChangeSceneScript of the same object); with one, a new game
// would take its place at the first save, so `confirmation` asks the player first.

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class GameObject;

class NewGameButton : public Behaviour {
public:
    Handle<GameObject> confirmation;

    void Press();

    static void DeclareFields(FieldSet<NewGameButton>& f);
};

}  // namespace cid
