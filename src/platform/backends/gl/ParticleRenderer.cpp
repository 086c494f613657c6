/*
 * Init makes one soft white dot, and Draw lays it on camera-facing quads for each effect through
 * the shared batch. No spark is stored: its place, size and opacity are worked out afresh from its
 * index and the effect's time. Init must run first, as a dot of 0 would draw plain squares.
 */
#include "platform/backends/gl/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/backends/gl/QuadBatch.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace cid {
namespace {

constexpr int kDotSide = 32;
constexpr glm::vec4 kSparkColor{1.0f, 0.86f, 0.55f, 1.0f};

// Three numbers in 0..1 from a spark's index.
glm::vec3 Scatter(std::uint32_t i) {
    std::uint32_t h = i * 0x9E3779B9u + 0x7F4A7C15u;
    glm::vec3 out;
    for (int k = 0; k < 3; ++k) {
        // The state carries over from one component to the next, so the three come from different
        // values. The low 24 bits over 0xFFFFFF give 0 to 1, both ends included.
        h ^= h >> 16;
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
        h *= 0xC2B2AE35u;
        h ^= h >> 16;
        out[k] = static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
    }
    return out;
}

}  // namespace

ParticleRenderer::~ParticleRenderer() {
    if (dot_) glDeleteTextures(1, &dot_);
}

void ParticleRenderer::Init() {
    std::vector<unsigned char> pixels(kDotSide * kDotSide * 4);
    for (int y = 0; y < kDotSide; ++y)
        for (int x = 0; x < kDotSide; ++x) {
            // Pixel centres map into -1..1: x = 0 gives 0.5 / 16 - 1, about -0.97. Opacity falls
            // to 0 at the rim and is squared for a softer edge: halfway out it is 0.5 * 0.5 * 255,
            // stored as 63.
            const glm::vec2 d = (glm::vec2(x, y) + 0.5f) / (kDotSide * 0.5f) - 1.0f;
            const float a = std::clamp(1.0f - glm::length(d), 0.0f, 1.0f);
            unsigned char* p = &pixels[static_cast<std::size_t>((y * kDotSide + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<unsigned char>(a * a * 255);
        }
    glGenTextures(1, &dot_);
    glBindTexture(GL_TEXTURE_2D, dot_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kDotSide, kDotSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void ParticleRenderer::Draw(const std::vector<const ParticleSystem*>& effects, const glm::mat4& viewProjection,
                            glm::vec3 right, glm::vec3 up) {
    if (effects.empty()) return;
    batch_.Begin(viewProjection);
    batch_.SetTexture(dot_);
    const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const ParticleSystem* effect : effects) {
        const glm::vec3 box = effect->boundsSize() * effect->transform().lossyScale();
        const glm::vec3 center = effect->transform().position();
        // Half the effect's duration, within limits: a duration of 1 gives 0.5, one of 10 gives 2.
        const float life = std::clamp(effect->duration * 0.5f, 0.3f, 2.0f);
        const float size = std::max(0.05f, 0.08f * std::max({box.x, box.y, box.z}));
        const float t = effect->time();
        for (int i = 0; i < kSparks; ++i) {
            const glm::vec3 s = Scatter(static_cast<std::uint32_t>(i));
            // s.z shifts each spark's phase, so they do not all rise together. With life 2, t 3
            // and s.z 0.25, 3.5 mod 2 is 1.5 and age is 0.75, which puts the spark 0.2 of the
            // box's height above the centre.
            const float age = std::fmod(t + s.z * life, life) / life;  // 0..1 through the spark's life
            const glm::vec3 p = center + glm::vec3((s.x - 0.5f) * box.x * 0.6f, (age - 0.5f) * box.y * 0.8f,
                                                   (s.y - 0.5f) * box.z * 0.6f);
            const float r = size * (1.0f - 0.5f * age);
            glm::vec4 color = kSparkColor;
            // Opacity is 0 at both ends of the life, which hides the jump from the top back to the
            // bottom.
            color.a = std::sin(std::numbers::pi_v<float> * age);
            const glm::vec3 corners[4] = {p - (right + up) * r, p + (right - up) * r, p + (right + up) * r,
                                          p - (right - up) * r};
            batch_.Quad(corners, uvs, color);
        }
    }
    // SceneRenderer changes the blending right after this call, so the sparks must be drawn before
    // returning.
    batch_.Flush();
}

}  // namespace cid
