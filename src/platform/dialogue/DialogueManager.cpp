/*
 * Keeps one dialogue service alive across scenes and connects its conversation engine to the panel
 * under the manager's object. Awake settles which manager is in charge, loads the database, finds
 * or makes the two child canvases and subscribes the panel to the engine. From then on a shown
 * node redraws the panel and an ended conversation hides it. StartConversation and LateUpdate work
 * on the same system_; it is null when the database did not load, and both then do nothing.
 */
#include "platform/dialogue/DialogueManager.h"

#include <map>

#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialoguePanel.h"
#include "platform/dialogue/DialogueSystem.h"
#include "platform/dialogue/OverrideActorName.h"
#include "platform/dialogue/QuestTrackerHud.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace cid {
namespace {

std::filesystem::path& ContentDir() {
    static std::filesystem::path dir = "content";
    return dir;
}

// Empty until a manager's Awake claims it, and again once that manager's OnDestroy has run.
Handle<DialogueManager>& InCharge() {
    static Handle<DialogueManager> manager;
    return manager;
}

}  // namespace

void DialogueManager::DeclareFields(FieldSet<DialogueManager>& f) { f.Add("databaseFile", &DialogueManager::databaseFile); }
CID_REGISTER_COMPONENT(DialogueManager);

DialogueManager::DialogueManager() = default;
DialogueManager::~DialogueManager() = default;

void DialogueManager::SetContentDirectory(std::filesystem::path dir) { ContentDir() = std::move(dir); }

const std::filesystem::path& DialogueManager::ContentDirectory() { return ContentDir(); }

std::shared_ptr<const DialogueDatabase> DialogueManager::LoadDatabase(const std::filesystem::path& path) {
    // Failures are kept too, so a faulty database is reported once, not at every scene.
    static std::map<std::filesystem::path, std::shared_ptr<const DialogueDatabase>> loaded;
    // Normalising lets "content/./a.yaml" and "content/a.yaml" share one entry. It works on the
    // text alone, so a relative and an absolute path to one file stay separate.
    const std::filesystem::path key = path.lexically_normal();
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    std::vector<ContentProblem> problems;
    std::optional<DialogueDatabase> db = DialogueDatabase::LoadFile(key, problems);
    for (const ContentProblem& p : problems) Log::Error(p.ToString());
    std::shared_ptr<const DialogueDatabase> result;
    if (db)
        result = std::make_shared<const DialogueDatabase>(std::move(*db));
    else
        Log::Errorf("Dialogue: the database {} did not load; dialogue is off", key.string());
    loaded.emplace(key, result);
    return result;
}

DialogueManager* DialogueManager::Instance() { return InCharge().get(); }

void DialogueManager::Awake() {
    // One being removed this frame hands over at once, so a new scene's manager starts fresh.
    if (DialogueManager* first = Instance(); first && first != this && !first->gameObject().destroyed()) {
        // The return leaves system_ null and the InCharge handle untouched, so this object's own
        // OnDestroy stops at its first check.
        world().Destroy(gameObject());
        return;
    }
    InCharge() = Handle<DialogueManager>(*this);
    world().DontDestroyOnLoad(gameObject());
    if (auto db = LoadDatabase(ContentDirectory() / databaseFile)) {
        system_ = std::make_unique<DialogueSystem>(std::move(db));
        // The callback holds a plain `this`, so system_ must not outlive the manager.
        system_->Conversations().SetDisplayNameOverride(
            [this](std::string_view actor) { return OverrideNameFor(actor); });
    }
    Handle<DialoguePanel> panel(Child<DialoguePanel>(DialoguePanel::kObjectName));
    QuestTrackerHud& tracker = Child<QuestTrackerHud>(QuestTrackerHud::kObjectName);
    // Checked only after the tracker child exists, because the failure notice needs a canvas to
    // sit on.
    if (!system_) {
        ShowLoadFailure(tracker.gameObject());
        return;
    }
    ConversationEngine& engine = system_->Conversations();
    engine.AddListener({.nodeShown =
                            [panel, &engine](const DialogueNode&) {
                                if (panel) panel->Show(engine);
                            },
                        .ended =
                            [panel](const Conversation&) {
                                if (panel) panel->Hide();
                            }});
}

// Stretches the notice along the bottom edge, 24 units up. A width delta of -48 leaves 24 units
// free on each side, so a canvas 1280 wide gets a notice of 1232.
void DialogueManager::ShowLoadFailure(GameObject& canvas) {
    GameObject& notice = world().CreateObject(kLoadFailureName, &canvas.transform());
    RectTransform& r = notice.AddComponent<RectTransform>();
    r.SetAnchors({0, 0}, {1, 0});
    r.SetPivot({0.5f, 0});
    r.SetAnchoredPosition({0, 24});
    r.SetSizeDelta({-48, 120});
    Text& text = notice.AddComponent<Text>();
    text.text = kLoadFailureText;
    text.fontSize = 24;
    text.raycastTarget = false;
}

void DialogueManager::LateUpdate() {
    if (system_ && !system_->Conversations().IsActive())
        system_->Quests().CheckObservers(ObserverFrequency::EndOfConversation);
}

void DialogueManager::OnDestroy() {
    // Awake lets a new manager take over while this one still awaits removal. Resetting the handle
    // then would drop the new manager's claim.
    if (Instance() != this) return;
    InCharge().reset();
    system_.reset();
}

bool DialogueManager::StartConversation(std::string_view title, Handle<GameObject> actor,
                                        Handle<GameObject> conversant) {
    if (!system_) return false;
    ConversationEngine& engine = system_->Conversations();
    if (engine.IsActive()) {
        Log::Infof("Dialogue: '{}' not started, '{}' is running", title, engine.Current()->title);
        return false;
    }
    // Stored before Start, so that OverrideNameFor already sees these speakers if the engine asks
    // for a name while starting. They stay set until the next accepted start.
    actor_ = actor;
    conversant_ = conversant;
    return engine.Start(title);
}

// Looks through the overrides on the two speakers first and through the whole world only when none
// of those fits. An override counts if it is active, names this actor and has a non-empty text; an
// empty result means there is no override.
std::string DialogueManager::OverrideNameFor(std::string_view actor) const {
    const auto named = [actor](const std::vector<OverrideActorName*>& overrides) -> const OverrideActorName* {
        for (const OverrideActorName* o : overrides)
            if (o->isActiveAndEnabled() && o->ActorName() == actor && !o->overrideName.empty()) return o;
        return nullptr;
    };
    std::vector<OverrideActorName*> found;
    for (const Handle<GameObject>& speaker : {conversant_, actor_})
        if (GameObject* o = speaker.get()) o->GetComponents(found);
    if (const OverrideActorName* o = named(found)) return o->overrideName;
    found.clear();
    world().FindObjectsOfType(found);
    const OverrideActorName* o = named(found);
    return o ? o->overrideName : std::string();
}

// Takes the first direct child with that name. The canvas and the component are each added only
// when missing, so a canvas that content provides keeps its own sorting order and match mode.
template <typename T>
T& DialogueManager::Child(const char* name) {
    GameObject* child = nullptr;
    for (Transform* t : transform().children())
        if (t->gameObject().name() == name) {
            child = &t->gameObject();
            break;
        }
    if (!child) child = &world().CreateObject(name, &transform());
    if (!child->GetComponent<Canvas>()) {
        Canvas& canvas = child->AddComponent<Canvas>();
        canvas.sortingOrder = T::kSortingOrder;
        // Like the scenes' canvases: the reference size fits on every screen shape.
        canvas.screenMatchMode = ScreenMatchMode::Expand;
    }
    T* component = child->GetComponent<T>();
    return component ? *component : child->AddComponent<T>();
}

}  // namespace cid
