/*
 * Turns YAML text into a Picture in stages: the raw text is checked, parsed as YAML, and its root
 * map walked key by key, with field codecs filling the size and the layers. Bad text, bad syntax
 * or a root that is not a map ends the reading at once. Past that point problems gather in one
 * ParseContext, so a single read can report several, and the picture is handed back only if that
 * context stayed empty.
 */
#include "platform/render/PictureReader.h"

#include <cmath>

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include "platform/content/ContentText.h"
#include "platform/content/ParseContext.h"

namespace cid {
namespace {

// Applying a codec's value takes a resolver for object references. A picture's size and layers
// hold none, so this one has nothing to find.
class NoObjects final : public ResolveContext {
public:
    GameObject* ObjectFor(const ObjectDesc*) const override { return nullptr; }
};

// A key that is a list or a map becomes an empty string, which Read() then reports as an unknown
// key.
std::string KeyOf(const YAML::Node& key) { return key.IsScalar() ? key.Scalar() : std::string(); }

const char* NameOf(PictureShape shape) { return EnumNames<PictureShape>::names[static_cast<std::size_t>(shape)]; }

// The checks a layer's shape asks of its fields.
void CheckLayer(const PictureLayer& layer, const YAML::Node& node, int line, ParseContext& context) {
    // Asks the YAML, not the layer, because a field left out and one written with its default
    // value look alike there: `radius: 0` on a Polygon is still reported.
    const auto given = [&node](const char* key) { return node.IsMap() && static_cast<bool>(node[key]); };
    // Falls back to the layer's own line when the key is missing and has no line to point at.
    const auto at = [&](const char* key) { return given(key) ? ParseContext::LineOf(node[key]) : line; };
    const char* shape = NameOf(layer.shape);
    const auto needs = [&](const char* key, const char* what) {
        if (!given(key)) context.Fail(line, fmt::format("a {} needs {}", shape, what));
    };
    const auto hasNo = [&](const char* key) {
        if (given(key)) context.Fail(at(key), fmt::format("{}: a {} has no {}", key, shape, key));
    };
    switch (layer.shape) {
        case PictureShape::Circle:
            needs("center", "a center: [x, y]");
            for (const char* key : {"size", "points", "text", "rotation"}) hasNo(key);
            // A radius left out stays 0, so this one test catches both a missing and a bad one.
            // Written as a negation, it also refuses NaN, which a plain `<= 0` would let through.
            if (!(layer.radius > 0)) context.Fail(at("radius"), "radius: a Circle needs a radius above 0");
            break;
        case PictureShape::Rect:
            needs("center", "a center: [x, y]");
            for (const char* key : {"points", "text"}) hasNo(key);
            // The radius is looked at only once the size is good, as its limit comes from the
            // size: a Rect 20 by 10 takes corners from 0 to 5.
            if (!(layer.size.x > 0 && layer.size.y > 0))
                context.Fail(at("size"), "size: a Rect needs a width and a height above 0");
            else if (!(layer.radius >= 0 && layer.radius <= 0.5f * std::min(layer.size.x, layer.size.y)))
                context.Fail(at("radius"), fmt::format("radius: the corners of a Rect {} by {} take 0 to {}, got {}",
                                                       layer.size.x, layer.size.y,
                                                       0.5f * std::min(layer.size.x, layer.size.y), layer.radius));
            break;
        case PictureShape::Polygon:
            for (const char* key : {"center", "size", "radius", "text", "rotation"}) hasNo(key);
            // The lower bound also guards PictureRaster, which reads the first point of a Polygon
            // without asking whether there is one.
            if (layer.points.size() < 3 || layer.points.size() > Picture::kMaxPoints)
                context.Fail(at("points"), fmt::format("points: a Polygon needs 3 to {} points, got {}",
                                                       Picture::kMaxPoints, layer.points.size()));
            break;
        case PictureShape::Emoji:
            needs("center", "a center: [x, y]");
            for (const char* key : {"points", "radius", "fill", "stroke", "strokeWidth"}) hasNo(key);
            // Counts bytes, not characters: one emoji can be a sequence of several code points,
            // each of up to 4 bytes in UTF-8.
            if (layer.text.empty() || layer.text.size() > 32)
                context.Fail(at("text"), "text: an Emoji needs its emoji (one, as the font draws it)");
            if (!(layer.size.x > 0)) context.Fail(at("size"), "size: an Emoji needs a size above 0: [side, side]");
            // Leaves before the fill and stroke checks: an Emoji may have neither, so it would be
            // reported as drawing nothing.
            return;
    }
    if (!(layer.strokeWidth >= 0 && std::isfinite(layer.strokeWidth)))
        context.Fail(at("strokeWidth"), "strokeWidth: expected 0 or more");
    // The same conditions by which PictureRaster decides to lay a fill or a stroke, so a layer
    // refused here is one that would leave no mark.
    const bool fills = layer.fill.a > 0;
    const bool strokes = layer.stroke.a > 0 && layer.strokeWidth > 0;
    if (!fills && !strokes)
        context.Fail(line, fmt::format("the {} draws nothing: give it a fill, or a stroke and a strokeWidth", shape));
}

bool ReadSize(const YAML::Node& node, Picture& into, ParseContext& context) {
    FieldValue value;
    glm::vec2 size{0.0f};
    const FieldCodec& codec = CodecFor<glm::vec2>();
    if (!codec.Parse(node, value, context)) return false;
    codec.Apply(&size, value, NoObjects());
    // The codec reads floats, so wholeness is tested by hand: 64 passes, while 64.5, 0, 513 and
    // NaN fail. The casts to int below then lose nothing.
    const auto whole = [](float v) { return v >= 1 && v <= Picture::kMaxSide && std::floor(v) == v; };
    if (!whole(size.x) || !whole(size.y))
        return context.Fail(node, fmt::format("expected whole numbers of pixels from 1 to {}, got [{}, {}]",
                                              Picture::kMaxSide, size.x, size.y));
    into.width = static_cast<int>(size.x);
    into.height = static_cast<int>(size.y);
    return true;
}

void ReadLayers(const YAML::Node& node, Picture& into, ParseContext& context) {
    const FieldCodec& codec = CodecFor<std::vector<PictureLayer>>();
    FieldValue value;
    if (!codec.Parse(node, value, context)) return;
    codec.Apply(&into.layers, value, NoObjects());
    // Stops before the checks of single layers, so a list that is too long gives one problem here
    // and not a further one for each layer.
    if (into.layers.empty() || into.layers.size() > Picture::kMaxLayers) {
        context.Fail(node, fmt::format("a picture needs 1 to {} layers, got {}", Picture::kMaxLayers,
                                       into.layers.size()));
        return;
    }
    // The parsed list still knows the line of each item, which the finished layers do not carry.
    // One index serves the layer, its node and its line, so the three must stay in the same order.
    const auto& items = std::get<FieldList>(value.data);
    for (std::size_t i = 0; i < into.layers.size(); ++i) {
        ParseContext::FieldScope item(context, fmt::format("[{}]", i));
        CheckLayer(into.layers[i], node[i], items[i].line, context);
    }
}

}  // namespace

std::optional<Picture> PictureReader::Read(std::string_view text, const std::string& file,
                                           std::vector<ContentProblem>& problems) {
    if (std::optional<ContentProblem> bad = ContentText::Check(file, text)) {
        problems.push_back(std::move(*bad));
        return std::nullopt;
    }
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        // yaml-cpp counts lines from 0, problems from 1.
        problems.push_back({file, e.mark.line + 1, "syntax error: " + e.msg});
        return std::nullopt;
    }
    if (!root.IsMap()) {
        // An empty text loads as a null node, which has no line to name, so the problem gets 0.
        problems.push_back({file, root.IsNull() ? 0 : ParseContext::LineOf(root),
                            "expected a picture: \"size: [width, height]\" and its \"layers\""});
        return std::nullopt;
    }
    ParseContext context(file, {}, text);
    Picture picture;
    bool sized = false, layered = false;
    // Walks the entries instead of looking up the two known keys, so that a misspelt key is
    // reported and not passed over.
    for (const auto& entry : root) {
        const std::string key = KeyOf(entry.first);
        ParseContext::FieldScope scope(context, key);
        if (key == "size") {
            sized = ReadSize(entry.second, picture, context);
        } else if (key == "layers") {
            layered = true;
            ReadLayers(entry.second, picture, context);
        } else {
            context.Fail(entry.first, fmt::format("unknown key \"{}\" in a picture (keys: size, layers)", key));
        }
    }
    // Asks whether the key is there, not whether it was read well: a bad size has had its own
    // problem and is not called missing too. `layered` is set before the layers are read for the
    // same reason.
    if (!root["size"]) context.Fail(root, "a picture needs its size: [width, height]");
    if (!layered) context.Fail(root, "a picture needs its layers");
    problems.insert(problems.end(), context.problems().begin(), context.problems().end());
    // Judged by this read's own context, since `problems` may already hold entries from files read
    // earlier.
    if (!context.problems().empty() || !sized) return std::nullopt;
    return picture;
}

std::optional<Picture> PictureReader::ReadFile(const std::filesystem::path& file,
                                               std::vector<ContentProblem>& problems) {
    // A file that cannot be read gives its one problem here; otherwise Read() goes on with the
    // text and uses the path to name the file in its problems.
    std::string text;
    if (std::optional<ContentProblem> bad = ContentText::Read(file, text)) {
        problems.push_back(std::move(*bad));
        return std::nullopt;
    }
    return Read(text, file.string(), problems);
}

}  // namespace cid
