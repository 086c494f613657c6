#pragma once
// A field that names an object template of the content library, to be copied with
// World::Instantiate. The library outlives every world built from it, so the
// pointer stays valid.

namespace cid {

struct ObjectTemplate;

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(const ObjectTemplate* target) : target_(target) {}

    const ObjectTemplate* get() const { return target_; }
    const ObjectTemplate& operator*() const { return *target_; }
    explicit operator bool() const { return target_ != nullptr; }

    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;

private:
    const ObjectTemplate* target_ = nullptr;
};

}  // namespace cid
