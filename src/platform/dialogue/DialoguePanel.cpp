/*
 * Builds the conversation window from UI objects and refills it for each node it is given. Awake
 * makes the fixed parts once and leaves the window hidden; Show sets the texts, adds response
 * buttons if there are too few, lays the rows out and turns the window on. Clicks go the other
 * way: the handlers look up the dialogue system at that moment and call Continue or Choose on its
 * engine.
 */
#include "platform/dialogue/DialoguePanel.h"

#include <string>

#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/dialogue/ConversationEngine.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/DialogueText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cid {
namespace {

constexpr float kMargin = 16;
// Answers a child's finger can press, one at a time.
constexpr float kRowHeight = 48;
// A row's height plus a gap of 8.
constexpr float kRowStep = 56;
// Room for the speaker and the line above the buttons.
constexpr float kTextHeight = 150;
constexpr float kReplayWidth = 130;
// Opaque, so the line reads the same over any scene: 17:1 for white, 12:1 for the name.
constexpr Color kWindowColor{0.08f, 0.1f, 0.16f, 1};
constexpr Color kButtonColor{0.05f, 0.3f, 0.6f, 1};  // 8:1 under white
constexpr Color kSpeakerColor{1, 0.85f, 0.35f, 1};

// The object must already have a RectTransform, which Element adds. Where the anchors differ on an
// axis, the size is relative to the parent: -48 means 48 narrower than the parent.
void Place(GameObject& o, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position,
           glm::vec2 size) {
    RectTransform& r = *o.GetComponent<RectTransform>();
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
}

GameObject& Element(World& world, GameObject& parent, const std::string& name) {
    GameObject& o = world.CreateObject(name, &parent.transform());
    o.AddComponent<RectTransform>();
    return o;
}

Text& AddText(World& world, GameObject& parent, const std::string& name, int fontSize) {
    Text& t = Element(world, parent, name).AddComponent<Text>();
    t.fontSize = fontSize;
    return t;
}

}  // namespace

CID_REGISTER_COMPONENT(DialoguePanel);

void DialoguePanel::Awake() {
    GameObject& window = Element(world(), gameObject(), "Window");
    Image& backdrop = window.AddComponent<Image>();
    backdrop.color = kWindowColor;
    backdrop.shadow = true;
    window_ = window;

    Text& speaker = AddText(world(), window, "Speaker Name", 28);
    speaker.color = kSpeakerColor;
    // The name starts 24 from the left and ends 154 from the right. The replay button takes up the
    // last 146, which leaves a gap of 8.
    Place(speaker.gameObject(), {0, 1}, {1, 1}, {0, 1}, {1.5f * kMargin, -12}, {-3 * kMargin - kReplayWidth, 36});
    speaker_ = speaker;

    Text& line = AddText(world(), window, "Line Text", 28);
    // Covers 54 to 134 below the window's top, inside the 150 of kTextHeight.
    Place(line.gameObject(), {0, 1}, {1, 1}, {0, 1}, {1.5f * kMargin, -54}, {-3 * kMargin, 80});
    line_ = line;

    Button& next = MakeButton("Continue Button", TextAnchor::MiddleCenter);
    next.GetComponentInChildren<Text>()->text = "Continuar";
    next.onClick.AddListener(Handle<Behaviour>(*this), [] {
        if (DialogueSystem* s = Dialogue::System()) s->Conversations().Continue();
    });
    // Not placed here, since LayOut positions it at each Show.
    continue_ = next;

    Button& replay = MakeButton("Replay Button", TextAnchor::MiddleCenter);
    replay.GetComponentInChildren<Text>()->text = "Ouvir";
    Place(replay.gameObject(), {1, 1}, {1, 1}, {1, 1}, {-kMargin, -10}, {kReplayWidth, 48});
    replay_ = replay;
    Hide();
}

// Needs window_, so Awake stores that before making any button. The caller sets the label's text
// and the button's place.
Button& DialoguePanel::MakeButton(const std::string& name, TextAnchor alignment) {
    GameObject& o = Element(world(), *window_, name);
    o.AddComponent<Image>().color = kButtonColor;
    Text& label = AddText(world(), o, "Label", 26);
    label.alignment = alignment;
    Place(label.gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * kMargin, 0});
    return o.AddComponent<Button>();
}

void DialoguePanel::Show(const ConversationEngine& engine) {
    if (!window_ || !speaker_ || !line_ || !continue_) return;
    const auto& offered = engine.Responses();
    // Buttons are added but not removed: after nodes with 2, 4 and 3 responses there are four, the
    // last one inactive. Each handler keeps its own index, so a reused button picks whatever
    // response stands at that position now.
    while (responses_.size() < offered.size()) {
        const std::size_t index = responses_.size();
        Button& b = MakeButton("Response " + std::to_string(index + 1), TextAnchor::MiddleLeft);
        b.onClick.AddListener(Handle<Behaviour>(*this), [index] {
            if (DialogueSystem* s = Dialogue::System()) s->Conversations().Choose(index);
        });
        responses_.emplace_back(b);
    }
    const DialogueState* state = Dialogue::System() ? &Dialogue::System()->State() : nullptr;
    const auto shown = [state](const std::string& text) {
        return state && DialogueText::HasVariables(text) ? DialogueText::Fill(text, *state) : text;
    };
    speaker_->text = engine.SpeakerName();
    line_->text = engine.CurrentNode() ? shown(engine.CurrentNode()->text) : std::string();
    continue_->gameObject().SetActive(offered.empty());
    for (std::size_t i = 0; i < responses_.size(); ++i) {
        Button* b = responses_[i].get();
        if (!b) continue;
        b->gameObject().SetActive(i < offered.size());
        // On a conversation's first node the window is still off, as it is switched on last;
        // `true` lets the search reach inactive objects.
        if (i < offered.size()) b->GetComponentInChildren<Text>(true)->text = shown(offered[i]->text);
    }
    LayOut(offered.size());
    window_->SetActive(true);
}

void DialoguePanel::Hide() {
    if (window_) window_->SetActive(false);
}

void DialoguePanel::LayOut(std::size_t responses) {
    // Without responses one row is still reserved, for the continue button. The window is 206 high
    // for none or one and 318 for three.
    const float rows = static_cast<float>(responses == 0 ? 1 : responses);
    Place(*window_, {0, 0}, {1, 0}, {0.5f, 0}, {0, kMargin}, {-4 * kMargin, kTextHeight + rows * kRowStep});
    Place(continue_->gameObject(), {1, 0}, {1, 0}, {1, 0}, {-kMargin, kMargin}, {200, kRowHeight});
    for (std::size_t i = 0; i < responses; ++i) {
        // Rows count from the bottom, so the first response ends up on top. Of three, index 0 gets
        // row 2 at height 128 and index 2 gets row 0 at 16.
        const float row = static_cast<float>(responses - 1 - i);
        if (Button* b = responses_[i].get())
            Place(b->gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, kMargin + row * kRowStep},
                  {-3 * kMargin, kRowHeight});
    }
}

}  // namespace cid
