#pragma once
// Runs one conversation at a time, without any interface: the panel shows CurrentNode()
// with SpeakerName(), a continue button while Responses() is empty, and one button per
// response otherwise.
//
// Entering a node runs its script. Player nodes are responses: offered while their
// condition holds; choosing one enters it and goes on. From a node that offers no
// response, Continue() goes to the first linked non-player node whose condition holds,
// and ends the conversation when there is none. Nodes without text, and chosen responses,
// are passed through without being shown. The end of a conversation checks the quest
// journal's entry observers.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogue/DialogueDatabase.h"

namespace cid {

class DialogueSystem;

struct ConversationListener {
    std::function<void(const Conversation&)> started;
    std::function<void(const DialogueNode&)> nodeShown;
    std::function<void(const Conversation&)> ended;
};

// The name to show for an actor instead of its "Display Name" field; empty for none.
using DisplayNameOverride = std::function<std::string(std::string_view actor)>;

class ConversationEngine {
public:
    explicit ConversationEngine(DialogueSystem& system) : system_(system) {}

    // False when a conversation is already running or the title is unknown (logged).
    bool Start(std::string_view title);
    // Ends the running conversation now, as its own end would.
    void Stop();
    bool IsActive() const { return conversation_ != nullptr; }

    const Conversation* Current() const { return conversation_; }
    const DialogueNode* CurrentNode() const { return node_; }
    const std::vector<const DialogueNode*>& Responses() const { return responses_; }
    std::string SpeakerName() const;
    // The override, else the actor's "Display Name" field, else the actor's name.
    std::string DisplayName(std::string_view actor) const;

    // False (and nothing happens) while responses are offered or no conversation runs.
    bool Continue();
    bool Choose(std::size_t response);

    void SetDisplayNameOverride(DisplayNameOverride override) { override_ = std::move(override); }
    int AddListener(ConversationListener listener);
    void RemoveListener(int id);

private:
    void Enter(const DialogueNode* node);
    void End();
    bool Holds(const DialogueNode& node) const;
    const DialogueNode* NextLine(const DialogueNode& from) const;
    std::vector<const DialogueNode*> OfferedResponses(const DialogueNode& from) const;
    std::string Where(const DialogueNode& node) const;
    std::vector<std::pair<int, ConversationListener>> Listeners() const { return listeners_; }

    DialogueSystem& system_;
    const Conversation* conversation_ = nullptr;
    const DialogueNode* node_ = nullptr;
    std::vector<const DialogueNode*> responses_;
    // Changes whenever a conversation starts or ends, so a step notices that a script or
    // listener ended the conversation under it.
    unsigned generation_ = 0;
    DisplayNameOverride override_;
    std::vector<std::pair<int, ConversationListener>> listeners_;
    int nextListener_ = 1;
};

}  // namespace cid
