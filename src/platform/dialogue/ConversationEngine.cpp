#include "platform/dialogue/ConversationEngine.h"

#include <fmt/format.h>

#include "platform/dialogue/DialogueSystem.h"
#include "platform/log/Log.h"

namespace cid {

bool ConversationEngine::Start(std::string_view title) {
    if (IsActive()) return false;
    const Conversation* conversation = m_system.Database().FindConversation(title);
    if (!conversation || conversation->nodes.empty()) {
        Log::Warningf("Dialogue: no conversation '{}'", title);
        return false;
    }
    m_conversation = conversation;
    const unsigned generation = ++m_generation;
    for (const auto& [id, listener] : Listeners())
        if (listener.started) listener.started(*conversation);
    if (generation == m_generation) Enter(&conversation->nodes.front());
    return true;
}

void ConversationEngine::Stop() {
    if (IsActive()) End();
}

std::string ConversationEngine::DisplayName(std::string_view actor) const {
    if (m_override) {
        std::string name = m_override(actor);
        if (!name.empty()) return name;
    }
    if (const DialogueState::Record* record = m_system.State().FindActor(actor))
        if (const DialogueValue* name = record->Find("Display Name"); name && !name->AsText().empty())
            return name->AsText();
    return std::string(actor);
}

std::string ConversationEngine::SpeakerName() const { return m_node ? DisplayName(m_node->speaker) : std::string(); }

bool ConversationEngine::Continue() {
    if (!IsActive() || !m_responses.empty()) return false;
    if (const DialogueNode* next = NextLine(*m_node))
        Enter(next);
    else
        End();
    return true;
}

bool ConversationEngine::Choose(std::size_t response) {
    if (!IsActive() || response >= m_responses.size()) return false;
    Enter(m_responses[response]);
    return true;
}

void ConversationEngine::Enter(const DialogueNode* node) {
    const unsigned generation = m_generation;
    // Passing through nodes could loop; no path needs more steps than there are nodes.
    for (std::size_t step = 0; step <= m_conversation->nodes.size(); ++step) {
        m_system.Lua().RunScript(node->script.code, Where(*node));
        if (generation != m_generation) return;
        m_node = node;
        m_responses = OfferedResponses(*node);
        const bool passThrough = (node->playerResponse || node->text.empty()) && m_responses.empty();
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
    Log::Errorf("Dialogue: conversation '{}' loops through nodes without text; ended", m_conversation->title);
    End();
}

void ConversationEngine::End() {
    const Conversation* ended = m_conversation;
    m_conversation = nullptr;
    m_node = nullptr;
    m_responses.clear();
    ++m_generation;
    for (const auto& [id, listener] : Listeners())
        if (listener.ended) listener.ended(*ended);
    m_system.Quests().CheckObservers(ObserverFrequency::EndOfConversation);
}

bool ConversationEngine::Holds(const DialogueNode& node) const {
    return m_system.Lua().EvaluateCondition(node.condition.code, Where(node));
}

const DialogueNode* ConversationEngine::NextLine(const DialogueNode& from) const {
    for (int link : from.links) {
        const DialogueNode* target = m_conversation->FindNode(link);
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
        const DialogueNode* target = m_conversation->FindNode(link);
        if (target && target->playerResponse && Holds(*target)) offered.push_back(target);
    }
    return offered;
}

std::string ConversationEngine::Where(const DialogueNode& node) const {
    return fmt::format("{}:{} (conversation '{}', node {})", m_system.Database().file, node.line,
                       m_conversation ? m_conversation->title : std::string(), node.id);
}

int ConversationEngine::AddListener(ConversationListener listener) {
    m_listeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void ConversationEngine::RemoveListener(int id) {
    std::erase_if(m_listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace cid
