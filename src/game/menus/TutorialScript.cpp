/*
 * Pages through a tutorial while game time is stopped. Opening, Foward and Backward follow the
 * same path: hide the old picture, let UpdateTutorial fill in and read out the new page, then let
 * ShowArrows match the arrows to `currentPage`. The three content lists may differ in length, so
 * each is checked against its own size before it is read.
 */
#include "game/menus/TutorialScript.h"

#include <algorithm>

#include "game/narration/Narration.h"
#include "game/narration/SpokenText.h"
#include "platform/content/FieldCodecs.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace cid {

namespace {

// A named string lets the conditionals in UpdateTutorial yield a reference on both sides, so no
// text is copied.
const std::string kNoText;

}  // namespace

CID_REGISTER_COMPONENT(TutorialScript);

void TutorialScript::DeclareFields(FieldSet<TutorialScript>& f) {
    f.Add("titleText", &TutorialScript::titleText)
        .Add("descriptionText", &TutorialScript::descriptionText)
        .Add("fowardButton", &TutorialScript::fowardButton)
        .Add("backwardButton", &TutorialScript::backwardButton)
        .Add("visualDescription", &TutorialScript::visualDescription)
        .Add("titles", &TutorialScript::titles)
        .Add("descriptions", &TutorialScript::descriptions);
    f.Method("Foward", &TutorialScript::Foward).Method("Backward", &TutorialScript::Backward);
}

int TutorialScript::PageCount() const {
    // With 3 pictures, 4 titles and 2 descriptions this gives 4; the last page then has a title
    // only.
    return static_cast<int>(std::max({visualDescription.size(), titles.size(), descriptions.size()}));
}

void TutorialScript::OnEnable() {
    world().time().timeScale = 0;
    // Whatever page was showing when the tutorial last closed may still have its picture active,
    // so all are hidden before page 0 opens.
    for (int page = 0; page < static_cast<int>(visualDescription.size()); ++page) ShowPicture(page, false);
    currentPage = 0;
    UpdateTutorial(currentPage);
    ShowArrows();
}

void TutorialScript::OnDisable() { world().time().timeScale = 1; }

void TutorialScript::Foward() {
    // Compared as `currentPage + 1` so that an empty tutorial, with a count of 0, also stops here.
    if (currentPage + 1 >= PageCount()) return;
    // Must come before the increment, while `currentPage` still names the picture on screen.
    ShowPicture(currentPage, false);
    UpdateTutorial(++currentPage);
    ShowArrows();
}

void TutorialScript::Backward() {
    if (currentPage <= 0) return;
    ShowPicture(currentPage, false);
    UpdateTutorial(--currentPage);
    ShowArrows();
}

void TutorialScript::UpdateTutorial(int page) {
    const auto at = static_cast<std::size_t>(page);
    const std::string& title = at < titles.size() ? titles[at] : kNoText;
    const std::string& description = at < descriptions.size() ? descriptions[at] : kNoText;
    if (Text* t = titleText.get()) t->text = title;
    if (Text* d = descriptionText.get()) d->text = description;
    ShowPicture(page, true);
    // Each page is read as it is turned to.
    std::string said = title;
    SpokenText::Append(said, description);
    Narration::Read(said);
}

void TutorialScript::ShowPicture(int page, bool shown) {
    // A negative page would become a huge unsigned value and fail the size check below.
    const auto at = static_cast<std::size_t>(page);
    if (at >= visualDescription.size()) return;
    if (GameObject* picture = visualDescription[at].get()) picture->SetActive(shown);
}

void TutorialScript::ShowArrows() {
    if (Button* forward = fowardButton.get()) forward->gameObject().SetActive(currentPage + 1 < PageCount());
    if (Button* back = backwardButton.get()) back->gameObject().SetActive(currentPage > 0);
}

}  // namespace cid
