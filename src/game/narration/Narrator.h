#pragma once
// Reads the dialogue service's texts aloud; it sits on the "Dialogue Manager" beside
// the service and lives as long as it does. While "Ler para mim" is on it reads each
// line as it is shown, in its speaker's voice, then the responses offered, in the
// player's; and, outside conversations, each quest entry that the tracker newly shows.
// Reading stops when the next line comes or the panel closes. Whatever the setting,
// the panel's and the tracker's "Ouvir" buttons read their text again, and holding
// any button reads its label.

#include <string>
#include <vector>

#include "game/narration/SpeakerVoice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"

namespace cid {

class DialogueSystem;
class GameObject;
class QuestTrackerHud;

class Narrator : public Behaviour {
public:
    // Voices by actor name; others get a variant of their own (Narration).
    std::vector<SpeakerVoice> voices;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // What the panel's "Ouvir" reads: the line shown and its responses.
    void ReplayLine();
    // What the tracker's "Ouvir" reads: every quest shown with its entry.
    void ReplayTracker();

    static void DeclareFields(FieldSet<Narrator>& f);

private:
    void ReadLine(bool onRequest);
    void ReadNewEntries();
    static void ReadLabel(GameObject& button);

    DialogueSystem* system_ = nullptr;
    Handle<QuestTrackerHud> tracker_;
    int listener_ = 0;
    std::string trackerShown_;
    static constexpr int kOpeningFrames = 2;
    int framesSeen_ = 0;
    bool started_ = false;
};

}  // namespace cid
