/*
 * Gathers what reading one content file turns up: problems with their lines, requests for objects,
 * and the templates used. Codecs call in while they parse; a FieldScope keeps the current field
 * path, which Fail puts in front of messages, and a Nesting counts depth and values. Object
 * references are not looked up here: they become numbered requests that are answered once the
 * whole file is read. The two size limits share one flag, so a file that outgrows either gets a
 * single message about it.
 */
#include "platform/content/ParseContext.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

namespace cid {

ParseContext::ParseContext(std::string file, TemplateLookup templates, std::string_view text)
    : file_(std::move(file)), templates_(std::move(templates)), text_(text) {}

const Model* ParseContext::FindModel(std::string_view name, std::string& error) const {
    if (models_) return models_(name, error);
    error = fmt::format("no model named \"{}\"", name);
    return nullptr;
}

int ParseContext::LineOf(const YAML::Node& node) { return node.Mark().line + 1; }

int ParseContext::ValueLine(const YAML::Node& node) const {
    const YAML::Mark mark = node.Mark();
    if (mark.is_null()) return LineOf(node);
    const auto pos = static_cast<std::size_t>(mark.pos);
    const bool block = pos < text_.size() && (text_[pos] == '|' || text_[pos] == '>');
    return LineOf(node) + (block ? 1 : 0);
}

bool ParseContext::Fail(const YAML::Node& at, std::string_view message) { return Fail(LineOf(at), message); }

bool ParseContext::Fail(int line, std::string_view message) {
    AddProblem(line, field_.empty() ? std::string(message) : field_ + ": " + std::string(message));
    return false;
}

void ParseContext::AddProblem(int line, std::string message) {
    problems_.push_back({file_, line, std::move(message)});
}

ParseContext::FieldScope::FieldScope(ParseContext& context, std::string_view name)
    : context_(context), mark_(context.field_.size()) {
    // Inside `items` and `[2]`, a field `name` gives `items[2].name`: an index attaches without a
    // dot. mark_ was taken before the dot, so the destructor removes the dot too.
    if (!context_.field_.empty() && !name.starts_with('[')) context_.field_ += '.';
    context_.field_ += name;
}

ParseContext::FieldScope::~FieldScope() { context_.field_.resize(mark_); }

ParseContext::Nesting::Nesting(ParseContext& context, const YAML::Node& node, std::size_t items)
    : context_(context) {
    ++context_.depth_;
    context_.values_ += items;
    // Depth 64 still passes, 65 does not. Once tooLarge_ is set, later scopes come out false
    // without another message.
    ok_ = !context_.tooLarge_ && context_.depth_ <= kMaxDepth && context_.values_ <= kMaxValues;
    if (!ok_ && !context_.tooLarge_) {
        context_.tooLarge_ = true;
        context_.Fail(node, context_.depth_ > kMaxDepth
                                ? fmt::format("nested more than {} levels deep (an alias inside itself?)", kMaxDepth)
                                : fmt::format("holds more than {} values (aliases repeating aliases?)", kMaxValues));
    }
}

bool ParseContext::AddCopies(const YAML::Node& at, std::size_t items) {
    copies_ += items;
    if (copies_ <= kMaxCopies) return true;
    if (!tooLarge_) {
        tooLarge_ = true;
        Fail(at, fmt::format("its placed templates copy more than {} objects and components (templates placing "
                             "each other many times over?)",
                             kMaxCopies));
    }
    return false;
}

ParseContext::Nesting::~Nesting() { --context_.depth_; }

ObjectRefValue ParseContext::ReferToObject(std::string path, int line, ObjectCheck check) {
    ObjectRefValue value;
    // The index the request is about to get, so it must be taken before push_back. field_ is
    // copied along because its scope has ended by the time the request is answered.
    value.request = static_cast<int>(requests_.size());
    requests_.push_back({std::move(path), line, field_, std::move(check)});
    return value;
}

const ObjectTemplate* ParseContext::FindTemplate(std::string_view name, int line) {
    const ObjectTemplate* found = templates_ ? templates_(name) : nullptr;
    if (found) templatesUsed_.push_back({found, line});
    return found;
}

void ParseContext::UseTemplate(const ObjectTemplate& used, int line) { templatesUsed_.push_back({&used, line}); }

}  // namespace cid
