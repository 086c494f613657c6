/*
 * Walks a conversation's nodes: Start and Choose hand a node to Enter, as Continue does when
 * NextLine finds one, and Enter runs scripts and moves on until a node is worth showing or the
 * path ends. Scripts and listeners may call back into the engine at any point, so the generation
 * counter tells a running step that its conversation is gone.
 */
#include "platform/dialogue/ConversationEngine.h"

#include <fmt/format.h>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"

namespace cid {

bool ConversationEngine::Start(std::string_view title) {
    if (IsActive()) return false;
    const Conversation* conversation = system_.Database().FindConversation(title);
    if (!conversation || conversation->nodes.empty()) {
        Log::Warningf("Dialogue: no conversation '{}'", title);
        return false;
    }
    conversation_ = conversation;
    // Taken before the listeners run, since one of them may stop this conversation or replace it
    // with another; the first node is then not entered, yet Start still returns true.
    const unsigned generation = ++generation_;
    for (const auto& [id, listener] : Listeners())
        if (listener.started) listener.started(*conversation);
    if (generation == generation_) Enter(&conversation->nodes.front());
    return true;
}

void ConversationEngine::Stop() {
    if (IsActive()) End();
}

std::string ConversationEngine::DisplayName(std::string_view actor) const {
    if (override_) {
        // An empty name from the override means it has no opinion, so the lookup falls through to
        // the actor's field.
        std::string name = override_(actor);
        if (!name.empty()) return name;
    }
    if (const DialogueState::Record* record = system_.State().FindActor(actor))
        if (const DialogueValue* name = record->Find("Display Name"); name && !name->AsText().empty())
            return name->AsText();
    return std::string(actor);
}

std::string ConversationEngine::SpeakerName() const { return node_ ? DisplayName(node_->speaker) : std::string(); }

bool ConversationEngine::Continue() {
    if (!IsActive() || !responses_.empty()) return false;
    if (const DialogueNode* next = NextLine(*node_))
        Enter(next);
    else
        End();
    return true;
}

bool ConversationEngine::Choose(std::size_t response) {
    if (!IsActive() || response >= responses_.size()) return false;
    // The pointer is passed by value, so it stays good when Enter replaces responses_.
    Enter(responses_[response]);
    return true;
}

void ConversationEngine::Enter(const DialogueNode* node) {
    const unsigned generation = generation_;
    // Passing through nodes could loop; no path needs more steps than there are nodes.
    for (std::size_t step = 0; step <= conversation_->nodes.size(); ++step) {
        // The script runs before the responses are gathered, so their conditions see what it
        // changed. Until it returns, CurrentNode() still gives the previous node.
        system_.Lua().RunScript(node->script.code, Where(*node));
        if (generation != generation_) return;
        node_ = node;
        responses_ = OfferedResponses(*node);
        // A player node or one without text still stops here when it offers responses, because the
        // player has to choose.
        const bool passThrough = (node->playerResponse || node->text.empty()) && responses_.empty();
        if (!passThrough) {
            for (const auto& [id, listener] : Listeners())
                if (listener.nodeShown) listener.nodeShown(*node);
            return;
        }
        node = NextLine(*node);
        if (!node) {
            End();
            return;
        }
    }
    // With 3 nodes the loop makes 4 entries, so getting here means some node was entered twice.
    Log::Errorf("Dialogue: conversation '{}' loops through nodes without text; ended", conversation_->title);
    End();
}

void ConversationEngine::End() {
    // State is cleared before the listeners are told, so an ended listener finds the engine idle
    // and can start the next conversation.
    const Conversation* ended = conversation_;
    conversation_ = nullptr;
    node_ = nullptr;
    responses_.clear();
    ++generation_;
    for (const auto& [id, listener] : Listeners())
        if (listener.ended) listener.ended(*ended);
    system_.Quests().CheckObservers(ObserverFrequency::EndOfConversation);
}

bool ConversationEngine::Holds(const DialogueNode& node) const {
    return system_.Lua().EvaluateCondition(node.condition.code, Where(node));
}

const DialogueNode* ConversationEngine::NextLine(const DialogueNode& from) const {
    // Link order is priority: the first match wins and later conditions are not evaluated.
    for (int link : from.links) {
        const DialogueNode* target = conversation_->FindNode(link);
        if (!target) {
            Log::Warningf("Dialogue: {} links to missing node {}", Where(from), link);
            continue;
        }
        if (!target->playerResponse && Holds(*target)) return target;
    }
    return nullptr;
}

std::vector<const DialogueNode*> ConversationEngine::OfferedResponses(const DialogueNode& from) const {
    std::vector<const DialogueNode*> offered;
    for (int link : from.links) {
        const DialogueNode* target = conversation_->FindNode(link);
        if (target && target->playerResponse && Holds(*target)) offered.push_back(target);
    }
    return offered;
}

std::string ConversationEngine::Where(const DialogueNode& node) const {
    return fmt::format("{}:{} (conversation '{}', node {})", system_.Database().file, node.line,
                       conversation_ ? conversation_->title : std::string(), node.id);
}

int ConversationEngine::AddListener(ConversationListener listener) {
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void ConversationEngine::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace cid
