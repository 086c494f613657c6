/*
 * Loads batches of content files into maps of scenes, templates and models by name, and registers
 * the scenes of the build list with a world. The public loading methods for content gather sources
 * and pass them to Load, which tries a snapshot first and otherwise opens all files, reads
 * templates as placement demands, then scenes. Files with problems are left out while the good
 * ones of the same batch still enter. The cache key and slot carry on from one cached Load to the
 * next, so a snapshot fits only the same sequence of readings.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <optional>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/ContentCache.h"
#include "platform/content/ContentFileReader.h"
#include "platform/content/ContentHash.h"
#include "platform/content/ContentText.h"
#include "platform/content/ObjectBuilder.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

namespace cid {
namespace fs = std::filesystem;
namespace {

// One file of a batch until the library takes it over. The shell is the final template object,
// made empty before any objects are read, so that other files can already point to it. Problems
// that Load finds itself go into more, beside those kept by the reader.
struct PendingFile {
    ContentFileReader reader;
    std::unique_ptr<ObjectTemplate> shell;
    std::unique_ptr<SceneDesc> scene;
    std::shared_ptr<const Model> model;
    std::vector<ContentProblem> more;
    bool failed = false;
    // Reading marks a template whose reading has begun but not ended; meeting one again in that
    // state means a loop.
    enum class Read { No, Reading, Done } read = Read::No;

    bool isTemplate() const { return reader.kind() == ContentFileReader::Kind::Template; }
    bool isModel() const { return reader.kind() == ContentFileReader::Kind::Model; }
};

bool IsContentFile(const fs::directory_entry& e) {
    std::error_code error;
    // The extension is compared as written, so ".YAML" does not match. An entry whose state cannot
    // be read does not count as a file.
    const auto ext = e.path().extension();
    return e.is_regular_file(error) && (ext == ".yaml" || ext == ".yml");
}

}  // namespace

ContentLibrary::ContentLibrary() {
    // Taken once, here: the cache folder must be set before the library is made, or this library
    // goes without a cache.
    if (ContentCache::enabled()) cacheKey_ = ContentCache::StartKey();
}
ContentLibrary::~ContentLibrary() = default;

// Returns the problems of the whole batch. The name in loaded is that of the last file that
// loaded, and is left as it was when none did.
std::vector<ContentProblem> ContentLibrary::Load(std::vector<Source> sources, std::string* loaded, bool useCache) {
    const bool cached = useCache && !cacheKey_.empty();
    if (cached) {
        // The key covers file names and texts, the slot file names only. After an edit the slot
        // still leads to the old snapshot, whose key no longer fits, and the new one is written
        // over it.
        ContentHash key, slot;
        key.Add(cacheKey_);
        slot.Add(cacheSlot_);
        for (const Source& source : sources) {
            key.Add(source.file);
            key.Add(source.text);
            slot.Add(source.file);
        }
        cacheKey_ = key.Hex();
        cacheSlot_ = slot.Hex();
        if (const std::optional<std::string> bytes = ContentCache::Read(cacheSlot_)) {
            std::optional<ContentSnapshot> snapshot = ContentSnapshot::Read(
                *bytes, cacheKey_, [this](std::string_view name) { return FindTemplate(name); });
            // The sources have not been moved from yet, so if the snapshot is refused here or by
            // Adopt, the ordinary reading below can go on with them.
            if (snapshot)
                if (std::optional<std::vector<ContentProblem>> problems = Adopt(std::move(*snapshot), loaded))
                    return std::move(*problems);
        }
    }
    // Marks where this batch's clips will begin, so that only they go into its snapshot.
    const std::size_t clipsBefore = clipsUsed_.size();
    std::vector<const ObjectTemplate*> newTemplates;
    std::vector<const SceneDesc*> newScenes;
    std::vector<ContentSnapshot::Source> newModels;
    std::string lastLoaded;
    std::vector<std::unique_ptr<PendingFile>> files;
    std::map<std::string, PendingFile*, std::less<>> staged[2];  // scenes, templates
    std::map<std::string, PendingFile*, std::less<>> stagedModels;
    for (Source& source : sources) {
        // Each file has its own allocation, so the pointers kept in the maps below stay good while
        // the vector grows.
        auto& p = *files.emplace_back(std::make_unique<PendingFile>());
        // Only the file name is moved. The reader keeps a view of the text, so sources must stay
        // untouched until the batch is done.
        if (!p.reader.Open(std::move(source.file), source.text)) {
            p.failed = true;
            continue;
        }
        const std::string& name = p.reader.name();
        if (p.isModel()) {
            // Models place nothing else, so each is read at once.
            std::string other;
            if (const auto it = stagedModels.find(name); it != stagedModels.end()) other = it->second->reader.file();
            if (const auto it = models_.find(name); it != models_.end()) other = it->second.file;
            if (!other.empty()) {
                p.more.push_back({p.reader.file(), p.reader.nameLine(),
                                  fmt::format("model \"{}\" is already defined in {}", name, other)});
                p.failed = true;
                continue;
            }
            p.model = p.reader.ReadModel();
            // Entered even if the reading met problems, so that a file naming this model is told
            // it did not load, not that there is no such model.
            stagedModels.emplace(name, &p);
            continue;
        }
        // The bool serves as the index: 0 for scenes, 1 for templates.
        auto& names = staged[p.isTemplate()];
        const char* kind = p.isTemplate() ? "template" : "scene";
        std::string other;
        if (const auto it = names.find(name); it != names.end()) other = it->second->reader.file();
        if (p.isTemplate() && FindTemplate(name)) other = FindTemplate(name)->file;
        if (!p.isTemplate() && FindScene(name)) other = FindScene(name)->file;
        // A name already taken is refused, not replaced, whether an earlier load or an earlier
        // file of this batch holds it. Scenes and templates are looked up apart, so a scene and a
        // template may share a name.
        if (!other.empty()) {
            p.more.push_back({p.reader.file(), p.reader.nameLine(),
                              fmt::format("{} \"{}\" is already defined in {}", kind, name, other)});
            p.failed = true;
            continue;
        }
        names.emplace(name, &p);
        if (p.isTemplate()) p.shell = std::make_unique<ObjectTemplate>();
    }

    // Templates may use each other, in any file order: all names are known first.
    const TemplateLookup lookup = [this, &staged](std::string_view name) -> const ObjectTemplate* {
        // May return a shell that is still empty. That is enough for a reference, which needs the
        // address; placing a template goes through instances, which sees to it that it has been
        // read.
        if (const ObjectTemplate* t = FindTemplate(name)) return t;
        const auto it = staged[1].find(name);
        return it == staged[1].end() ? nullptr : it->second->shell.get();
    };
    const ModelLookup models = [this, &stagedModels](std::string_view name, std::string& error) -> const Model* {
        if (const Model* m = FindModel(name)) return m;
        const auto it = stagedModels.find(name);
        if (it == stagedModels.end()) {
            error = fmt::format("no model named \"{}\"", name);
            return nullptr;
        }
        if (!it->second->reader.problems().empty()) {
            error = fmt::format("model \"{}\" did not load ({} has problems)", name, it->second->reader.file());
            return nullptr;
        }
        return it->second->model.get();
    };
    // A placed template is copied, so it is read before the file that places it; the
    // templates being read form a chain, and placing one of them again is a loop.
    std::vector<const PendingFile*> reading;
    // Declared empty and filled in below, because it and readTemplate call each other: reading a
    // template may place another, which must then be read first.
    InstanceSource instances;
    const auto readTemplate = [&](PendingFile& p) {
        p.read = PendingFile::Read::Reading;
        reading.push_back(&p);
        p.reader.ReadTemplate(*p.shell, lookup, instances, models);
        reading.pop_back();
        p.read = PendingFile::Read::Done;
    };
    // Gives out only templates that are completely read and without problems, reading one on the
    // spot if its turn has not come. Otherwise the result is null and error says why.
    instances = [&](std::string_view name, std::string& error) -> const ObjectTemplate* {
        if (const ObjectTemplate* t = FindTemplate(name)) return t;
        const auto it = staged[1].find(name);
        if (it == staged[1].end()) {
            error = fmt::format("no template named \"{}\"", name);
            return nullptr;
        }
        PendingFile& p = *it->second;
        if (p.read == PendingFile::Read::Reading) {
            // The loop starts where the template first stands in the chain. If A, B and C are
            // being read and C places B, the message shows "B > C > B"; A only led there and is
            // left out.
            std::vector<std::string_view> loop;
            const auto first = std::find(reading.begin(), reading.end(), &p);
            for (auto o = first; o != reading.end(); ++o) loop.push_back((*o)->reader.name());
            loop.push_back(name);
            error = fmt::format("templates place each other in a loop: {}", fmt::join(loop, " > "));
            return nullptr;
        }
        if (p.read == PendingFile::Read::No) {
            // Each template read inside another deepens the stack.
            if (reading.size() >= kMaxTemplateNesting) {
                error = fmt::format("templates placed inside each other more than {} deep", kMaxTemplateNesting);
                return nullptr;
            }
            readTemplate(p);
        }
        // The template has been read by now, either just above or earlier, so its list of problems
        // is final.
        if (!p.reader.problems().empty()) {
            error = fmt::format("template \"{}\" did not load ({} has problems)", name, p.reader.file());
            return nullptr;
        }
        return p.shell.get();
    };
    // Templates that an earlier one placed are already Done and are passed over.
    for (auto& p : files)
        if (!p->failed && p->isTemplate() && p->read == PendingFile::Read::No) readTemplate(*p);
    // Scenes come last, when all templates of the batch that can be read have been.
    for (auto& p : files)
        if (!p->failed && !p->isTemplate() && !p->isModel()) p->scene = p->reader.ReadScene(lookup, instances, models);
    // Leads from a template's address back to its file. Templates of earlier loads are not in it,
    // and they had no problems when they entered.
    std::map<const ObjectTemplate*, const PendingFile*> owners;
    for (auto& p : files) {
        if (!p->reader.problems().empty()) p->failed = true;
        if (p->shell) owners.emplace(p->shell.get(), p.get());
    }
    // A file that uses a template that did not load does not load either.
    for (bool changed = true; changed;) {
        // Repeats until a pass changes nothing, since failure spreads against the order of files.
        // Say scene S uses A, A uses B, and B failed, with the files in the order S, A, B: the
        // first pass fails A, the second S, and the third ends the loop. Each pass but the last
        // fails at least one more file, so it ends.
        changed = false;
        for (auto& p : files) {
            if (p->failed) continue;
            for (const ParseContext::TemplateUse& use : p->reader.templatesUsed()) {
                const auto owner = owners.find(use.target);
                if (owner == owners.end() || !owner->second->failed) continue;
                p->more.push_back({p->reader.file(), use.line,
                                   fmt::format("template \"{}\" did not load ({} has problems)",
                                               owner->second->reader.name(), owner->second->reader.file())});
                p->failed = changed = true;
                // One message is enough for a file that is lost anyway.
                break;
            }
        }
    }

    std::vector<ContentProblem> problems;
    for (auto& p : files) {
        problems.insert(problems.end(), p->reader.problems().begin(), p->reader.problems().end());
        problems.insert(problems.end(), p->more.begin(), p->more.end());
        // From here on the library itself changes. The shell of a failed template is freed at the
        // end of Load; files recorded as using it have failed too, so they do not enter with a
        // pointer to it.
        if (p->failed) continue;
        lastLoaded = p->reader.name();
        for (const ParseContext::ClipUse& use : p->reader.clipsUsed())
            clipsUsed_.push_back({p->reader.file(), use.line, use.clip});
        if (p->isModel()) {
            // The text is copied because a snapshot carries models as text, which Adopt reads
            // again.
            newModels.push_back({p->reader.file(), std::string(p->reader.text())});
            models_.emplace(p->reader.name(), LoadedModel{p->reader.file(), std::move(p->model)});
        } else if (p->isTemplate()) {
            // The address is taken before the move; moving the owner does not move the template.
            newTemplates.push_back(p->shell.get());
            templates_.emplace(p->reader.name(), std::move(p->shell));
        } else {
            newScenes.push_back(p->scene.get());
            scenes_.emplace(p->reader.name(), std::move(p->scene));
        }
    }
    if (loaded && !lastLoaded.empty()) *loaded = lastLoaded;
    if (cached) {
        // Batches with problems are written too, with the problems in them, so that a later run
        // reports the same ones without reading the files again.
        const std::vector<ClipUse> newClips(clipsUsed_.begin() + static_cast<std::ptrdiff_t>(clipsBefore),
                                            clipsUsed_.end());
        if (const std::optional<std::string> bytes =
                ContentSnapshot::Write(cacheKey_, modelNames(), newModels, newTemplates, newScenes, newClips, problems, lastLoaded))
            ContentCache::Write(cacheSlot_, *bytes);
    }
    return problems;
}

// Turns the map around, from a model's address to its name, for writing snapshots.
ContentSnapshot::ModelNames ContentLibrary::modelNames() const {
    ContentSnapshot::ModelNames names;
    for (const auto& [name, m] : models_) names.emplace(m.model.get(), name);
    return names;
}

// Takes over a snapshot, or gives nullopt and leaves the reading to Load. Templates, scenes and
// clips are added only once the models are resolved, so a refusal has just the models to undo.
std::optional<std::vector<ContentProblem>> ContentLibrary::Adopt(ContentSnapshot snapshot, std::string* loaded) {
    // Models are read from their text again (they are small, and their shapes are made
    // as they are read); the snapshot keeps the problems of the whole reading.
    std::vector<Source> models;
    std::vector<std::string> modelNames;
    for (ContentSnapshot::Source& m : snapshot.models) models.push_back({std::move(m.file), std::move(m.text)});
    std::string name;
    for (std::size_t i = 0; i < models.size(); ++i) {
        std::vector<Source> one;
        one.push_back(std::move(models[i]));
        // Load leaves the name alone when a model fails, so without this the name of the model
        // before would be noted again.
        name.clear();
        // Read with the cache off, which keeps this inner Load from changing the key and slot that
        // the outer one has just worked out.
        Load(std::move(one), &name, false);
        modelNames.push_back(name);
    }
    if (!snapshot.ResolveModels([this](std::string_view m) { return FindModel(m); })) {
        // Without this the ordinary reading that follows would find these models already defined
        // and refuse their files.
        for (const std::string& m : modelNames) models_.erase(m);
        return std::nullopt;
    }
    if (loaded && !snapshot.lastLoaded.empty()) *loaded = snapshot.lastLoaded;
    for (auto& t : snapshot.templates) {
        std::string name = t->name;
        templates_.emplace(std::move(name), std::move(t));
    }
    for (auto& s : snapshot.scenes) {
        std::string name = s->name;
        scenes_.emplace(std::move(name), std::move(s));
    }
    clipsUsed_.insert(clipsUsed_.end(), snapshot.clips.begin(), snapshot.clips.end());
    return std::move(snapshot.problems);
}

// Problems add up and do not stop the loading: a file that cannot be read is left out, and the
// others still go to Load as one batch, so they may use each other in any order.
std::vector<ContentProblem> ContentLibrary::LoadDirectory(const fs::path& dir) {
    std::error_code error;
    if (!fs::is_directory(dir, error)) return {{dir.string(), 0, "no such content folder"}};
    std::vector<ContentProblem> problems;
    std::vector<fs::path> paths;
    const fs::path buildList = dir / kBuildListFile;
    for (auto it = fs::recursive_directory_iterator(dir, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
        std::error_code ignored;
        const bool folder = it->is_directory(ignored);
        // The dialogue folder is the dialogue database's, the pictures folder the
        // renderer's; a folder with a build list of its own is a content folder of its own.
        if (folder && ((it.depth() == 0 && (it->path().filename() == kDialogueFolder ||
                                            it->path().filename() == kPicturesFolder)) ||
                       fs::exists(it->path() / kBuildListFile, ignored))) {
            // Keeps the walk out of this folder only; the folders beside it are still visited.
            it.disable_recursion_pending();
        } else if (IsContentFile(*it) && it->path() != buildList) {
            paths.push_back(it->path());
        }
    }
    if (error) problems.push_back({dir.string(), 0, "cannot list the folder: " + error.message()});
    // The order in which a folder is listed is not fixed. Sorting gives the same batch each time,
    // on which the cache key depends, and also which of two files with the same name counts as the
    // first.
    std::sort(paths.begin(), paths.end());
    std::vector<Source> sources;
    for (const fs::path& path : paths) {
        Source s{path.string(), {}};
        if (std::optional<ContentProblem> bad = ContentText::Read(path, s.text))
            problems.push_back(std::move(*bad));
        else
            sources.push_back(std::move(s));
    }
    const auto loaded = Load(std::move(sources));
    problems.insert(problems.end(), loaded.begin(), loaded.end());
    // Comes after Load because the build list may name only scenes that are already loaded.
    // Without such a file, every scene in the library is listed, those of earlier loads included.
    if (fs::exists(buildList, error)) {
        const auto listed = LoadBuildList(buildList);
        problems.insert(problems.end(), listed.begin(), listed.end());
    } else {
        buildList_.clear();
        for (const auto& [name, scene] : scenes_) buildList_.push_back(name);
    }
    return problems;
}

// Takes effect as a whole or not at all: with any problem, the build list stays as it was.
std::vector<ContentProblem> ContentLibrary::LoadBuildList(const fs::path& file) {
    const std::string name = file.string();
    std::string text;
    if (std::optional<ContentProblem> bad = ContentText::Read(file, text)) return {std::move(*bad)};
    if (std::optional<ContentProblem> bad = ContentText::Check(name, text)) return {std::move(*bad)};
    YAML::Node root;
    try {
        root = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        return {{name, e.mark.line + 1, "syntax error: " + e.msg}};
    }
    const YAML::Node& list = root;
    // The key is looked up only in a map; for anything else an empty node stands in, and the test
    // below reports it.
    const YAML::Node scenes = list.IsMap() ? list["scenes"] : YAML::Node();
    // A size other than 1 means there are further keys beside "scenes", which are refused too.
    if (!list.IsMap() || list.size() != 1 || !scenes || !scenes.IsSequence())
        return {{name, list.IsNull() ? 0 : list.Mark().line + 1, "expected \"scenes:\" and a list of scene names"}};
    std::vector<ContentProblem> problems;
    std::vector<std::string> order;
    for (const auto& entry : scenes) {
        const int line = entry.Mark().line + 1;
        if (!entry.IsScalar()) {
            problems.push_back({name, line, "expected a scene name"});
        } else if (std::find(order.begin(), order.end(), entry.Scalar()) != order.end()) {
            problems.push_back({name, line, fmt::format("scene \"{}\" is listed twice", entry.Scalar())});
        } else if (!FindScene(entry.Scalar())) {
            problems.push_back({name, line, fmt::format("no scene \"{}\" was loaded", entry.Scalar())});
        } else {
            order.push_back(entry.Scalar());
        }
    }
    if (problems.empty()) buildList_ = std::move(order);
    return problems;
}

std::vector<ContentProblem> ContentLibrary::LoadFile(const fs::path& file) {
    Source s{file.string(), {}};
    if (std::optional<ContentProblem> bad = ContentText::Read(file, s.text)) return {std::move(*bad)};
    std::vector<Source> sources;
    sources.push_back(std::move(s));
    return Load(std::move(sources));
}

std::vector<ContentProblem> ContentLibrary::LoadString(std::string_view text, const std::string& file) {
    std::vector<Source> sources;
    sources.push_back({file, std::string(text)});
    return Load(std::move(sources));
}

// Problems go to the log, not to the caller. The result is null when the text did not load, or
// when no scene bears the name that was loaded, as with the text of a template.
const SceneDesc* ContentLibrary::LoadSceneFromString(std::string_view text, const std::string& file) {
    std::vector<Source> sources;
    sources.push_back({file, std::string(text)});
    std::string name;
    for (const ContentProblem& p : Load(std::move(sources), &name)) Log::Error(p.ToString());
    return name.empty() ? nullptr : FindScene(name);
}

const ObjectTemplate* ContentLibrary::LoadTemplateFromString(std::string_view text, const std::string& file) {
    std::vector<Source> sources;
    sources.push_back({file, std::string(text)});
    std::string name;
    for (const ContentProblem& p : Load(std::move(sources), &name)) Log::Error(p.ToString());
    return name.empty() ? nullptr : FindTemplate(name);
}

// The template stays the library's own; null means that the name is unknown.
const ObjectTemplate* ContentLibrary::FindTemplate(std::string_view name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second.get();
}

const SceneDesc* ContentLibrary::FindScene(std::string_view name) const {
    const auto it = scenes_.find(name);
    return it == scenes_.end() ? nullptr : it->second.get();
}

std::vector<const ObjectTemplate*> ContentLibrary::templates() const {
    std::vector<const ObjectTemplate*> all;
    for (const auto& [name, t] : templates_) all.push_back(t.get());
    return all;
}

std::vector<const SceneDesc*> ContentLibrary::scenes() const {
    std::vector<const SceneDesc*> all;
    for (const auto& [name, s] : scenes_) all.push_back(s.get());
    return all;
}

const Model* ContentLibrary::FindModel(std::string_view name) const {
    const auto it = models_.find(name);
    return it == models_.end() ? nullptr : it->second.model.get();
}

// The registered functions hold a pointer to this library, so it must outlive their use by the
// world.
void ContentLibrary::RegisterScenes(World& world) const {
    for (const std::string& name : buildList_)
        world.Get<SceneManager>().AddScene(name, [this, name](World& w) {
            // Looked up when the scene is built, not when it is registered, so the function relies
            // on the name alone and keeps no pointer to a description.
            const SceneDesc* scene = FindScene(name);
            if (!scene) {
                Log::Errorf("scene \"{}\" is in the build list but did not load", name);
                return false;
            }
            ObjectBuilder::BuildScene(w, *scene);
            return true;
        });
}

}  // namespace cid
