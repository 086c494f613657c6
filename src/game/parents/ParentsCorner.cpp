/*
 * Runs the two panels of the parents' corner, the gate and the report, of which one is shown at a
 * time. OnEnable closes the report and asks a question, Choose checks an answer and swaps the
 * panels when it is right, and ExportReport works only while the report is open. Panels and labels
 * are handles that may be empty, so each is tested before use.
 */
#include "game/parents/ParentsCorner.h"

#include "game/parents/ParentReport.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/TypeInfo.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace cid {

CID_REGISTER_COMPONENT(ParentsCorner);

void ParentsCorner::DeclareFields(FieldSet<ParentsCorner>& f) {
    f.Add("lessons", &ParentsCorner::lessons)
        .Add("gatePanel", &ParentsCorner::gatePanel)
        .Add("questionText", &ParentsCorner::questionText)
        .Add("answerLabels", &ParentsCorner::answerLabels)
        .Add("gateMessage", &ParentsCorner::gateMessage)
        .Add("reportPanel", &ParentsCorner::reportPanel)
        .Add("summaryText", &ParentsCorner::summaryText)
        .Add("exportMessage", &ParentsCorner::exportMessage);
    f.Method("Choose", &ParentsCorner::Choose).Method("ExportReport", &ParentsCorner::ExportReport);
}

// The whole state is reset here, so a report left open the last time is hidden again behind a new
// question.
void ParentsCorner::OnEnable() {
    if (GameObject* gate = gatePanel.get()) gate->SetActive(true);
    if (GameObject* report = reportPanel.get()) report->SetActive(false);
    if (Text* t = gateMessage.get()) t->text = "Esta parte é para os adultos. Responda para entrar:";
    gate_.Ask();
    ShowQuestion();
}

void ParentsCorner::ShowQuestion() {
    if (Text* t = questionText.get()) t->text = gate_.Question();
    // Stops at the shorter of the two lists, since the number of labels is set from outside and
    // need not be four.
    for (std::size_t i = 0; i < answerLabels.size() && i < gate_.Answers().size(); ++i)
        if (Text* t = answerLabels[i].get()) t->text = std::to_string(gate_.Answers()[i]);
}

void ParentsCorner::Choose(int index) {
    // The index comes from the button, so it is checked before it is used to pick an answer.
    if (index < 0 || index >= ParentGate::kAnswers) return;
    // Once the right answer has hidden the gate, further presses are ignored and cannot replace
    // the question or gather the report again.
    if (GameObject* gate = gatePanel.get(); gate && !gate->activeSelf()) return;
    if (!gate_.Choose(gate_.Answers()[static_cast<std::size_t>(index)])) {
        if (Text* t = gateMessage.get()) t->text = "Não foi dessa vez. Tente esta outra:";
        // The gate has already moved to another question, so the labels must be redrawn or they
        // would show the old answers.
        ShowQuestion();
        return;
    }
    if (GameObject* gate = gatePanel.get()) gate->SetActive(false);
    if (GameObject* report = reportPanel.get()) report->SetActive(true);
    if (Text* t = summaryText.get()) t->text = ParentReport::Gather(lessons).Summary();
    if (Text* t = exportMessage.get()) t->text.clear();
}

void ParentsCorner::ExportReport() {
    if (GameObject* report = reportPanel.get(); !report || !report->activeSelf()) return;
    std::string problem;
    // Gathers afresh instead of keeping the report behind the summary, so the file holds the state
    // at the moment of the press.
    const std::filesystem::path path = ParentReport::Gather(lessons).Export(problem);
    if (path.empty()) Log::Warningf("parents' report not written: {}", problem);
    if (Text* t = exportMessage.get())
        t->text = path.empty() ? "Não foi possível salvar o relatório." : "Relatório salvo em: " + path.string();
}

}  // namespace cid
