#include "app/HeadlessRunner.h"

#include "app/GameStart.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/player/CollectsPersist.h"
#include "game/player/PlayerManagerScript.h"
#include "game/player/UIPlayerValues.h"
#include "game/zones/ButtonsManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/input/InputModule.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/runtime/StandardModules.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/WorldDump.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace cid {
namespace {

// What the playground demo tells the person watching: a line whenever coins are
// picked up, the command buttons change or the statistics do, and a summary at the end.
class PlaygroundReport {
public:
    explicit PlaygroundReport(World& world) : world_(world) {}

    void AfterFrame() {
        std::vector<std::string> events;
        const std::vector<std::int32_t>& coins = CollectsPersist::getItens;
        for (; coinsSeen_ < coins.size(); ++coinsSeen_)
            events.push_back(fmt::format("moeda {} coletada", coins[coinsSeen_]));
        const Stats now = Stats::Current();
        if (now.level > shown_.level) events.push_back(fmt::format("subiu para o Nivel {}", now.level));
        std::string buttons = ShownButtons();
        if (buttons != buttons_) {
            events.push_back(buttons.empty() ? std::string("botões recolhidos") : "botões na tela: " + buttons);
            buttons_ = std::move(buttons);
        }
        const bool changed = now != shown_;
        if (events.empty() && !changed) return;
        std::string line = fmt::format("[{:6.2f} s] {}", world_.time().time, fmt::join(events, "; "));
        if (changed) line += fmt::format("{}{}", events.empty() ? "" : " — ", StatsLine(now));
        std::cout << line << '\n';
        shown_ = now;
    }

    void Summary() const {
        std::cout << StatsLine(Stats::Current()) << '\n';
        const std::vector<std::int32_t>& coins = CollectsPersist::getItens;
        std::cout << fmt::format("Moedas da rua coletadas: {}\n",
                                 coins.empty() ? "nenhuma" : fmt::format("{}", fmt::join(coins, ", ")));
        if (GameObject* avatar = world_.FindWithTag("Player")) {
            const glm::vec3 p = avatar->transform().position();
            std::cout << fmt::format("{} em ({:.1f}, {:.1f}, {:.1f})\n", avatar->name(), p.x, p.y, p.z);
        }
    }

private:
    struct Stats {
        int score, money, level, experience;
        static Stats Current() {
            return {PlayerManagerScript::GetScore(), PlayerManagerScript::GetMoney(), PlayerManagerScript::GetLevel(),
                    PlayerManagerScript::GetExp()};
        }
        bool operator==(const Stats&) const = default;
    };

    // Totals as the status display writes them ("07"), the level as its level text.
    std::string StatsLine(const Stats& s) const {
        std::string score, money;
        UIPlayerValues::FormatTotal(s.score, score);
        UIPlayerValues::FormatTotal(s.money, money);
        std::string line = fmt::format("Pontos {} · Moedas {} · Nivel {} · Experiência {}", score, money, s.level,
                                       s.experience);
        if (const int steps = LevelSteps(); steps > 0) line += fmt::format("/{}", steps);
        return line;
    }

    // The steps of one level: the maximum of the status display's reference bar.
    int LevelSteps() const {
        GameObject* canvas = world_.Find("Main Canvas");
        const UIPlayerValues* display = canvas ? canvas->GetComponent<UIPlayerValues>() : nullptr;
        if (!display || display->playerLevelProgress.empty()) return 0;
        const Slider* bar = display->playerLevelProgress.front().get();
        return bar ? static_cast<int>(bar->maxValue()) : 0;
    }

    // The names of the buttons the command-button bar shows, first slot first.
    std::string ShownButtons() const {
        GameObject* barObject = world_.Find("Command Buttons");
        const ButtonsManager* bar = barObject ? barObject->GetComponent<ButtonsManager>() : nullptr;
        if (!bar) return {};
        std::vector<std::string> names;
        for (const Handle<GameObject>& slot : {bar->buttonSlot1, bar->buttonSlot2}) {
            if (!slot || !slot->activeSelf()) continue;
            for (const Transform* child : slot->transform().children())
                if (!child->gameObject().destroyed() && child->gameObject().GetComponent<Button>())
                    names.push_back(child->gameObject().name());
        }
        return fmt::format("{}", fmt::join(names, ", "));
    }

    World& world_;
    Stats shown_ = Stats::Current();
    std::size_t coinsSeen_ = CollectsPersist::getItens.size();
    std::string buttons_;
};

// The playground demo's input script, in the content directory.
std::filesystem::path PlaygroundInput(const std::filesystem::path& contentDir) {
    return contentDir / "demo" / "playground.input";
}

}  // namespace

int HeadlessRunner::Run() {
    Random::InitState(options_.seed);
    const bool demo = options_.scene.empty();
    if (demo && options_.demo != "playground" && options_.demo != "sandbox") {
        std::cerr << fmt::format("unknown demo \"{}\": the demos are \"playground\" and \"sandbox\"\n", options_.demo);
        return 2;
    }
    const bool playground = demo && options_.demo == "playground";
    const std::string scene = !demo ? options_.scene : playground ? kPlaygroundScene : kSandboxScene;
    const int frames = !demo || options_.framesGiven ? options_.frames
                       : playground                  ? kPlaygroundFrames
                                                     : kSandboxFrames;
    std::filesystem::path input = options_.inputFile;
    if (playground && input.empty()) input = PlaygroundInput(options_.contentDir);
    if (demo) {
        std::cout << fmt::format("Headless demo: the \"{}\" scene for {} frames of {:.4f} s", scene, frames,
                                 options_.dt);
        if (!input.empty()) std::cout << ", played by " << input.filename().string();
        std::cout << '\n';
        Log::SetEcho(false);
    }

    ContentLibrary library;
    LoadGameContent(library, options_.contentDir);

    World world;
    AddStandardModules(world);
    if (!input.empty() && !AddInputScript(world, input)) return 1;
    library.RegisterScenes(world);
    if (!world.Get<SceneManager>().LoadSceneImmediate(scene)) {
        std::cerr << fmt::format("cannot start: scene \"{}\" is not in the build list or did not load\n", scene);
        return 1;
    }
    if (const DialogueManager* dialogue = DialogueManager::Instance(); dialogue && !dialogue->System()) {
        // The demo keeps the log off the terminal; the reasons are shown all the same.
        if (demo)
            for (const LogLine& line : Log::Lines())
                if (line.level == LogLevel::Error) std::cerr << line.text << '\n';
        std::cerr << "cannot start: the dialogue database did not load; run cidadela --validate for the list\n";
        return 1;
    }

    std::unique_ptr<PlaygroundReport> report;
    if (playground) report = std::make_unique<PlaygroundReport>(world);
    for (int i = 0; i < frames; ++i) {
        world.Step(options_.dt);
        if (report) report->AfterFrame();
    }

    if (demo)
        std::cout << fmt::format("Demo over after {} frames ({:.2f} s of game time).\n", frames, world.time().time);
    if (report) report->Summary();
    if (!options_.dumpFile.empty() && !WriteDump(world)) return 1;
    return 0;
}

bool HeadlessRunner::WriteDump(World& world) const {
    std::ofstream out(options_.dumpFile, std::ios::binary | std::ios::trunc);
    out << WorldDump::ToJson(world);
    out.close();
    if (!out) {
        std::cerr << "cannot write the dump to " << options_.dumpFile.string() << '\n';
        return false;
    }
    return true;
}

}  // namespace cid
