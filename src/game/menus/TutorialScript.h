#pragma once
// The pages of a tutorial: a title, a description and a picture each, turned with the
// forward and back arrows. The game stands still while the tutorial is open. Opening it
// shows page 0, with only its picture, and only the arrows that lead somewhere; the
// page stays within the pages however the arrows are pressed.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace cid {

class Button;
class Text;

class TutorialScript : public Behaviour {
public:
    Handle<Text> titleText;
    Handle<Text> descriptionText;
    Handle<Button> fowardButton;
    Handle<Button> backwardButton;
    std::vector<Handle<GameObject>> visualDescription;
    std::vector<std::string> titles;
    std::vector<std::string> descriptions;
    int currentPage = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Foward();
    void Backward();

    // The longest of the three lists: a page may lack a picture or a text.
    int PageCount() const;

    static void DeclareFields(FieldSet<TutorialScript>& f);

private:
    void UpdateTutorial(int page);
    void ShowPicture(int page, bool shown);
    void ShowArrows();
};

}  // namespace cid
