// Codecs of plain values: booleans, numbers, texts, vectors, rotations, colours, enums.

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <glm/gtc/quaternion.hpp>
#include <yaml-cpp/yaml.h>

#include "platform/content/FieldCodecs.h"
#include "platform/content/ParseContext.h"
#include "platform/content/YamlScalars.h"
#include "platform/math/Color.h"
#include "platform/math/MathUtil.h"

namespace cid {
namespace {

using yaml_scalars::Describe;

// Reads a number as a double and, for single precision, makes sure that it fits a float: 1e39 is
// accepted for a double field but refused for a float, whose largest value is about 3.4e38. `out`
// is written only on success.
bool ReadFloat(const YAML::Node& node, ParseContext& context, double& out, bool singlePrecision) {
    const auto number = node.IsScalar() ? yaml_scalars::ReadNumber(node.Scalar()) : std::nullopt;
    if (!number) return context.Fail(node, fmt::format("expected a number, got {}", Describe(node)));
    // Tested apart from the range, because a NaN compares false with the limit and would slip
    // through the next test, and double fields have no range test at all.
    if (!std::isfinite(*number)) return context.Fail(node, fmt::format("{} is not a finite number", node.Scalar()));
    if (singlePrecision && std::abs(*number) > std::numeric_limits<float>::max())
        return context.Fail(node, fmt::format("{} is out of range for a float", node.Scalar()));
    out = *number;
    return true;
}

// `count` finite floats into a padded vector.
bool ReadFloats(const YAML::Node& node, ParseContext& context, std::size_t count, glm::vec4& out) {
    if (!node.IsSequence() || node.size() != count)
        return context.Fail(node, fmt::format("expected a list of {} numbers, got {}", count,
                                              node.IsSequence() ? fmt::format("{} items", node.size())
                                                                : Describe(node)));
    // Slots past `count` stay 0, so two numbers give (x, y, 0, 0). Callers that need another
    // filler must set it afterwards.
    out = glm::vec4(0);
    for (std::size_t i = 0; i < count; ++i) {
        double v = 0;
        // The failure is reported at the element itself, and reading stops at the first bad one;
        // `out` may then be partly filled.
        if (!ReadFloat(node[i], context, v, true)) return false;
        out[static_cast<glm::length_t>(i)] = static_cast<float>(v);
    }
    return true;
}

class BoolCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "true or false"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        const auto b = node.IsScalar() ? yaml_scalars::ReadBool(node.Scalar()) : std::nullopt;
        if (!b) return context.Fail(node, fmt::format("expected true or false, got {}", Describe(node)));
        out.data = *b;
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        *static_cast<bool*>(member) = std::get<bool>(value.data);
    }
};

// Both widths travel as a double in FieldValue. The range test for float happens in Parse, where a
// line can still be reported, so the narrowing cast in Apply stays within range.
template <typename F>
class FloatCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "number"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        double v = 0;
        if (!ReadFloat(node, context, v, std::is_same_v<F, float>)) return false;
        out.data = v;
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        *static_cast<F*>(member) = static_cast<F>(std::get<double>(value.data));
    }
};

class TextCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "text"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        // A key with nothing after it is a null node in YAML; for a text that means empty rather
        // than an error.
        if (node.IsNull()) {
            out.data = std::string();
            return true;
        }
        if (!node.IsScalar()) return context.Fail(node, fmt::format("expected a text, got {}", Describe(node)));
        // The scalar is taken as written, so an unquoted 007 stays "007" and is not turned into a
        // number.
        out.data = node.Scalar();
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        *static_cast<std::string*>(member) = std::get<std::string>(value.data);
    }
};

// The sizes share vec4 as their stored form; Apply cuts it down to the first N parts, and the rest
// are the zeros that ReadFloats put there.
template <glm::length_t N>
class VectorCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "vector"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        glm::vec4 v;
        if (!ReadFloats(node, context, N, v)) return false;
        out.data = v;
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        *static_cast<glm::vec<N, float>*>(member) = glm::vec<N, float>(std::get<glm::vec4>(value.data));
    }
};

// Written as Euler angles in degrees, kept as the quaternion (x, y, z, w).
class RotationCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "rotation"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        glm::vec4 euler;
        if (!ReadFloats(node, context, 3, euler)) return false;
        // The conversion happens once, while parsing, so applying the value to many copies needs
        // no further trigonometry.
        const glm::quat q = EulerToQuat(glm::vec3(euler));
        out.data = glm::vec4(q.x, q.y, q.z, q.w);
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        // glm's constructor takes w first while the stored vector has it last, so the order
        // changes here. No rotation is stored as (0, 0, 0, 1) and comes out as glm::quat(1, 0, 0,
        // 0).
        const glm::vec4& v = std::get<glm::vec4>(value.data);
        *static_cast<glm::quat*>(member) = glm::quat(v.w, v.x, v.y, v.z);
    }
};

// The value of one hexadecimal digit in either case, so 'b' and 'B' give 11; -1 marks a character
// that is none.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes a hexadecimal text or a list of three or four numbers, and stores either as red, green,
// blue and alpha from 0 to 1, so Apply need not know which form was written.
class ColorCodec final : public FieldCodec {
public:
    std::string_view TypeName() const override { return "colour"; }
    bool Parse(const YAML::Node& node, FieldValue& out, ParseContext& context) const override {
        if (node.IsScalar()) return ParseHex(node, out, context);
        if (!node.IsSequence() || (node.size() != 3 && node.size() != 4))
            return context.Fail(node, fmt::format("expected a colour ([r, g, b], [r, g, b, a] or \"#RRGGBB\"), got {}",
                                                  node.IsSequence() ? fmt::format("{} items", node.size())
                                                                    : Describe(node)));
        glm::vec4 c;
        if (!ReadFloats(node, context, node.size(), c)) return false;
        // ReadFloats left 0 in the fourth slot, which would make a three-part colour fully
        // transparent; this has to come after that call, since it clears the vector.
        if (node.size() == 3) c.w = 1;
        // Catches lists written on the 0..255 scale: [255, 128, 0] fails at its first part, and
        // the message points to the hexadecimal form.
        for (glm::length_t i = 0; i < 4; ++i)
            if (c[i] < 0 || c[i] > 1)
                return context.Fail(node, fmt::format("colour components go from 0 to 1, got {} (write \"#RRGGBB\" "
                                                      "for 0..255)",
                                                      c[i]));
        out.data = c;
        return true;
    }
    void Apply(void* member, const FieldValue& value, const ResolveContext&) const override {
        *static_cast<Color*>(member) = Color(std::get<glm::vec4>(value.data));
    }

private:
    static bool ParseHex(const YAML::Node& node, FieldValue& out, ParseContext& context) {
        const std::string& s = node.Scalar();
        // The length is settled before the loop: with 7 or 9 characters the digits after '#' form
        // whole pairs, so s[i + 1] stays inside the text.
        bool good = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // Starting from ones leaves alpha at 1 when the text has just six digits.
        glm::vec4 c(1);
        // Positions 1, 3, 5 and 7 halve to slots 0 to 3. "#FF8000" gives 255, 128 and 0, stored as
        // 1, about 0.502 and 0. A bad digit ends the loop, and the slot written in that round is
        // dropped with the rest of `c`.
        for (std::size_t i = 1; good && i < s.size(); i += 2) {
            const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
            good = hi >= 0 && lo >= 0;
            c[static_cast<glm::length_t>(i / 2)] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (good) {
            out.data = c;
            return true;
        }
        return context.Fail(node, fmt::format("bad colour {}: write \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b]",
                                              Describe(node)));
    }
};

}  // namespace

namespace content_detail {

// Both bounds are inclusive, and `out` keeps its old value on failure. A scalar that is no whole
// number and one outside the bounds get different messages.
bool ParseInteger(const YAML::Node& node, FieldValue& out, ParseContext& context, long long min, long long max,
                  std::string_view typeName) {
    const auto n = node.IsScalar() ? yaml_scalars::ReadInteger(node.Scalar()) : std::nullopt;
    if (!n) return context.Fail(node, fmt::format("expected a {}, got {}", typeName, Describe(node)));
    if (*n < min || *n > max)
        return context.Fail(node, fmt::format("{} is out of range ({}..{})", node.Scalar(), min, max));
    out.data = *n;
    return true;
}

// Stores an enum as its number. A name counts as its position in `names`, so with {"Low", "Mid",
// "High"} the text High becomes 2; the list must therefore follow the enumerators' values,
// starting from 0 without gaps.
bool ParseEnum(const YAML::Node& node, FieldValue& out, ParseContext& context, std::span<const std::string_view> names,
               long long min, long long max) {
    // An enum without names can still be written as a plain number within its bounds.
    if (names.empty()) return ParseInteger(node, out, context, min, max, "whole number");
    if (node.IsScalar()) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (node.Scalar() == names[i]) {
                out.data = static_cast<long long>(i);
                return true;
            }
        // Names are tried first, then a number within min..max. A number outside that range falls
        // through to the message listing the names.
        if (const auto n = yaml_scalars::ReadInteger(node.Scalar()); n && *n >= min && *n <= max) {
            out.data = *n;
            return true;
        }
    }
    return context.Fail(node, fmt::format("expected one of {}, got {}", fmt::join(names, ", "), Describe(node)));
}

}  // namespace content_detail

// Defines the Get of one type's codec, with a single shared instance built on first use. The
// codecs sit in the unnamed namespace above, so these definitions have to stay in this file and
// after them.
#define CID_CODEC_INSTANCE(Type, Codec)           \
    const FieldCodec& CodecOf<Type>::Get() {      \
        static const Codec codec;                 \
        return codec;                             \
    }
// A new plain type needs a line here as well as its codec class; float and double are separate
// instances because Apply writes through a pointer of the exact member type.
CID_CODEC_INSTANCE(bool, BoolCodec)
CID_CODEC_INSTANCE(float, FloatCodec<float>)
CID_CODEC_INSTANCE(double, FloatCodec<double>)
CID_CODEC_INSTANCE(std::string, TextCodec)
CID_CODEC_INSTANCE(glm::vec2, VectorCodec<2>)
CID_CODEC_INSTANCE(glm::vec3, VectorCodec<3>)
CID_CODEC_INSTANCE(glm::vec4, VectorCodec<4>)
CID_CODEC_INSTANCE(glm::quat, RotationCodec)
CID_CODEC_INSTANCE(Color, ColorCodec)
#undef CID_CODEC_INSTANCE

}  // namespace cid
