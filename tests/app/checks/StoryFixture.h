#pragma once
// A small game for the checks of `cidadela --validate`: scene and template files read
// from text, a build list, and a dialogue database.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/checks/BuildScenes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/dialogue/DialogueDatabase.h"

namespace cid::test {

class StoryFixture {
public:
    // Templates before the scenes that place them.
    void File(const std::string& name, std::string_view text) {
        const std::vector<ContentProblem> problems = library_.LoadString(text, name);
        for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
    }
    void Build(std::vector<std::string> scenes) { library_.SetBuildList(std::move(scenes)); }
    void Database(std::string_view yaml) {
        std::vector<ContentProblem> problems;
        db_ = DialogueDatabase::LoadString(yaml, "database.yaml", problems);
        for (const ContentProblem& p : problems) ADD_FAILURE() << p.ToString();
    }

    BuildScenes Scenes() const { return BuildScenes(library_); }
    const ContentLibrary& library() const { return library_; }
    const DialogueDatabase& db() const { return *db_; }

    static std::vector<std::string> Texts(const std::vector<ContentProblem>& problems) {
        std::vector<std::string> texts;
        for (const ContentProblem& p : problems) texts.push_back(p.ToString());
        return texts;
    }

private:
    ContentLibrary library_;
    std::optional<DialogueDatabase> db_;
};

}  // namespace cid::test
