#pragma once
// The parents' report, made on the device from what the game keeps and sent nowhere:
// the time played, the quests done with what each one teaches, the minigames won and
// the videos watched. Written as a web page (HTML) into the game's data folder.

#include <filesystem>
#include <string>
#include <vector>

#include "game/parents/QuestLesson.h"

namespace cid {

class ParentReport {
public:
    static constexpr const char* kFileName = "relatorio-para-os-pais.html";

    struct Quest {
        std::string title, lesson;
        bool done = false;
    };
    std::string playerName;
    double secondsPlayed = 0;
    std::vector<Quest> quests;
    std::vector<std::string> minigamesWon;
    int minigames = 0;
    int videosWatched = 0;
    int videos = 0;

    // From the game's present state.
    static ParentReport Gather(const std::vector<QuestLesson>& lessons);

    // "1 hora e 5 minutos", "12 minutos", "menos de um minuto".
    static std::string Duration(double seconds);
    // A few lines for the screen.
    std::string Summary() const;
    std::string Html() const;
    // Into the data folder; the path written, or empty (the reason in `problem`).
    std::filesystem::path Export(std::string& problem) const;
};

}  // namespace cid
