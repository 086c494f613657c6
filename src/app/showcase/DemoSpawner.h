#pragma once
// A timed routine that copies a template now and then and removes each copy a little
// later.

#include "platform/content/TemplateRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace cid {

class DemoSpawner : public Behaviour {
public:
    TemplateRef prefab;
    float interval = 1;
    float lifetime = 0.5f;
    int copies = 2;

    void Start() override;
    static void DeclareFields(FieldSet<DemoSpawner>& f);

private:
    Routine SpawnLoop();
};

}  // namespace cid
