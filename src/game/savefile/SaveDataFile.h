#pragma once
// A saved game: the process-wide state of every owner gathered in one record, stored as
// one XML file per slot. The field list below is also the order of the file's elements.
// An empty optional is an empty reference: the element is left out of the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/xml/XmlField.h"

namespace cid {

struct SaveDataFile {
    bool isMale = false;
    std::int32_t XP = 0;
    std::int32_t Money = 0;
    // Build index of the scene a load opens.
    std::int32_t SceneID = 0;
    std::int32_t Score = 0;
    std::int32_t Level = 0;
    std::int32_t skinIndex = 0;
    std::optional<std::string> Name;
    // Per scene build index; all three coordinates +infinity where none is remembered.
    std::optional<std::vector<glm::vec3>> playerPositions;
    std::optional<std::vector<std::string>> auntTriggers;
    std::optional<std::vector<std::string>> cityTriggers;
    // Length from the content when saved; a file without the element gets these defaults.
    std::optional<std::vector<bool>> unlockedSkins = std::vector<bool>(7, false);
    // Nothing fills or reads it; kept so files keep their layout.
    std::optional<std::vector<bool>> Activations = std::vector<bool>();
    std::optional<std::vector<bool>> unlockedMinigames = std::vector<bool>(5, false);
    std::optional<std::vector<bool>> watchedVideos = std::vector<bool>(4, false);
    // The dialogue service's save string, stored unchanged.
    std::optional<std::string> DialogueManagerData;
    std::optional<std::vector<std::int32_t>> getedItens;
    std::optional<std::vector<std::int32_t>> questState;
    std::optional<std::vector<std::string>> quests;

    // "savedata" + slot + ".xml", relative to the data directory.
    static std::string FileName(int slot);

    static constexpr std::string_view kXmlName = "SaveDataFile";
    static constexpr auto XmlFields() {
        using S = SaveDataFile;
        return std::tuple{
            XmlField{"isMale", &S::isMale},
            XmlField{"XP", &S::XP},
            XmlField{"Money", &S::Money},
            XmlField{"SceneID", &S::SceneID},
            XmlField{"Score", &S::Score},
            XmlField{"Level", &S::Level},
            XmlField{"skinIndex", &S::skinIndex},
            XmlField{"Name", &S::Name},
            XmlField{"playerPositions", &S::playerPositions},
            XmlField{"auntTriggers", &S::auntTriggers},
            XmlField{"cityTriggers", &S::cityTriggers},
            XmlField{"unlockedSkins", &S::unlockedSkins},
            XmlField{"Activations", &S::Activations, XmlCollection::List},
            XmlField{"unlockedMinigames", &S::unlockedMinigames},
            XmlField{"watchedVideos", &S::watchedVideos},
            XmlField{"DialogueManagerData", &S::DialogueManagerData},
            XmlField{"getedItens", &S::getedItens, XmlCollection::List},
            XmlField{"questState", &S::questState},
            XmlField{"quests", &S::quests},
        };
    }
};

}  // namespace cid
