#pragma once
// The parents' corner: behind a gate (ParentGate), the report of what the child has
// played (ParentReport), and a button that writes it as a web page into the game's
// data folder. Nothing leaves the device.
//
// Each time it opens it shows the gate with a new question; the right answer opens the
// report, a wrong one asks another question.

#include <vector>

#include "game/parents/ParentGate.h"
#include "game/parents/QuestLesson.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class Text;

class ParentsCorner : public Behaviour {
public:
    std::vector<QuestLesson> lessons;
    Handle<GameObject> gatePanel;
    Handle<Text> questionText;
    std::vector<Handle<Text>> answerLabels;
    Handle<Text> gateMessage;
    Handle<GameObject> reportPanel;
    Handle<Text> summaryText;
    Handle<Text> exportMessage;

    void OnEnable() override;
    // The answer on the answer button `index` (from 0).
    void Choose(int index);
    void ExportReport();

    const ParentGate& gate() const { return gate_; }

    static void DeclareFields(FieldSet<ParentsCorner>& f);

private:
    void ShowQuestion();

    ParentGate gate_;
};

}  // namespace cid
