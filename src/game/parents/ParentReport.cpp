/*
 * Takes a snapshot of the game's state and renders it as a short text or a web page. Gather reads
 * the player's name, the clock, the quests, the minigames and the videos once; Summary and Html
 * then work only from the fields it filled, so both tell the same story when called on one report.
 * Export renders the page itself and hands it to AtomicFile, so a caller needs just Gather
 * followed by Summary or Export.
 */
#include "game/parents/ParentReport.h"

#include <cmath>

#include <fmt/format.h>

#include "game/parents/PlayTime.h"
#include "game/player/PlayerManagerScript.h"
#include "game/scenes/MinigamesManager.h"
#include "game/videos/VideosManager.h"
#include "platform/core/Application.h"
#include "platform/dialogue/Dialogue.h"
#include "platform/io/AtomicFile.h"

namespace cid {
namespace {

// By minigame index.
constexpr const char* kMinigames[] = {"Resgate do ursinho", "Labirinto da denúncia", "Corrida dos remédios",
                                      "Caixa d'água", "Colheita de frutas"};

// Each character of the source is looked at once and the result is never scanned again, so the
// ampersand that begins an entity is not escaped a second time. Accented letters pass through
// untouched, because no byte of a multi-byte UTF-8 character equals one of these five ASCII
// characters.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

// Only exactly 1 takes the singular; 0 takes the plural, as in "0 vídeos assistidos".
std::string Count(int n, const char* one, const char* many) { return fmt::format("{} {}", n, n == 1 ? one : many); }

}  // namespace

// The quests listed are those in `lessons`, in that order, whether done or not; a quest without a
// lesson there does not appear in the report.
ParentReport ParentReport::Gather(const std::vector<QuestLesson>& lessons) {
    ParentReport r;
    r.playerName = PlayerManagerScript::GetName();
    r.secondsPlayed = PlayTime::Seconds();
    for (const QuestLesson& l : lessons)
        r.quests.push_back({l.quest, l.lesson, Dialogue::GetQuestState(l.quest) == QuestState::Success});
    // The total comes from the name table, which keeps every index in the loop below valid for
    // kMinigames. An unlocked minigame is the one reported as won.
    r.minigames = static_cast<int>(std::size(kMinigames));
    for (int i = 0; i < r.minigames; ++i)
        if (MinigamesManager::isUnlocked(i)) r.minigamesWon.emplace_back(kMinigames[i]);
    // The list of watched videos may not exist yet; both counts then stay at 0 and the report
    // reads "0 de 0".
    if (const auto& watched = VideosManager::watchedVideos) {
        r.videos = static_cast<int>(watched->size());
        for (bool w : *watched) r.videosWatched += w ? 1 : 0;
    }
    return r;
}

std::string ParentReport::Duration(double seconds) {
    // Negative times count as zero and part minutes are dropped: 3900 s is 65 minutes, so 1 hour
    // and 5 left over, "1 hora e 5 minutos". 3600 s leaves no rest and gives just "1 hora", and 59
    // s is "menos de um minuto".
    const auto minutes = static_cast<long long>(std::floor(std::max(0.0, seconds) / 60));
    if (minutes < 1) return "menos de um minuto";
    const long long hours = minutes / 60, rest = minutes % 60;
    const std::string m = fmt::format("{} {}", rest, rest == 1 ? "minuto" : "minutos");
    if (hours == 0) return m;
    const std::string h = fmt::format("{} {}", hours, hours == 1 ? "hora" : "horas");
    return rest == 0 ? h : h + " e " + m;
}

std::string ParentReport::Summary() const {
    int done = 0;
    for (const Quest& q : quests) done += q.done ? 1 : 0;
    return fmt::format("Tempo de jogo: {}\nMissões cumpridas: {} de {}\nMinijogos vencidos: {} de {}\nVídeos assistidos: {} de {}",
                       Duration(secondsPlayed), done, quests.size(), minigamesWon.size(), minigames, videosWatched,
                       videos);
}

std::string ParentReport::Html() const {
    std::string html = R"(<!DOCTYPE html>
<html lang="pt-BR">
<head>
<meta charset="utf-8">
<title>Cidadela: relatório para os pais</title>
<style>
body { font-family: sans-serif; max-width: 46em; margin: 2em auto; line-height: 1.5; color: #222; }
h1 { color: #1565c0; } .feito { color: #2e7d32; } .falta { color: #757575; }
li { margin-bottom: .4em; }
</style>
</head>
<body>
<h1>Cidadela: relatório para os pais</h1>
)";
    if (!playerName.empty()) html += fmt::format("<p>Jogador: <strong>{}</strong></p>\n", Escape(playerName));
    html += fmt::format("<p>Tempo de jogo neste aparelho: <strong>{}</strong></p>\n", Escape(Duration(secondsPlayed)));
    html += "<h2>Missões</h2>\n<ul>\n";
    // Quests still to do are listed too, with their lesson, and differ only in the style class and
    // the word in brackets.
    for (const Quest& q : quests)
        html += fmt::format("<li class=\"{}\"><strong>{}</strong> ({}): {}</li>\n", q.done ? "feito" : "falta",
                            Escape(q.title), q.done ? "cumprida" : "ainda não", Escape(q.lesson));
    html += "</ul>\n<h2>Minijogos</h2>\n";
    if (minigamesWon.empty()) {
        html += "<p>Nenhum minijogo vencido ainda.</p>\n";
    } else {
        html += fmt::format("<p>{} de {} vencidos:</p>\n<ul>\n", minigamesWon.size(), minigames);
        for (const std::string& m : minigamesWon) html += fmt::format("<li>{}</li>\n", Escape(m));
        html += "</ul>\n";
    }
    html += fmt::format("<h2>Vídeos</h2>\n<p>{} de {}.</p>\n", Count(videosWatched, "vídeo assistido", "vídeos assistidos"),
                        videos);
    html += "<p><small>Este relatório foi feito no próprio aparelho. O jogo não usa internet, não tem conta e não "
            "envia nada: o nome e o progresso da criança ficam só aqui.</small></p>\n</body>\n</html>\n";
    return html;
}

// An empty path is the sign of failure, and `problem` is written only then; on success it keeps
// whatever the caller had in it.
std::filesystem::path ParentReport::Export(std::string& problem) const {
    const std::filesystem::path path = Application::PersistentDataPath() / kFileName;
    const FileWrite w = AtomicFile::Write(path, Html());
    if (!w.written) {
        problem = w.problem;
        return {};
    }
    return path;
}

}  // namespace cid
