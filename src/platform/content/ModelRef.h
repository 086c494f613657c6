#pragma once
// Fields that name a model of the content library, or one of its points. The
// library outlives every world built from it, so the pointers stay valid.

namespace cid {

struct Model;
struct ModelPoint;

class ModelRef {
public:
    ModelRef() = default;
    explicit ModelRef(const Model* target) : target_(target) {}

    const Model* get() const { return target_; }
    const Model& operator*() const { return *target_; }
    const Model* operator->() const { return target_; }
    explicit operator bool() const { return target_ != nullptr; }

    friend bool operator==(const ModelRef&, const ModelRef&) = default;

private:
    const Model* target_ = nullptr;
};

// Written {model: Name, name: point}.
struct ModelPointRef {
    const Model* model = nullptr;
    const ModelPoint* point = nullptr;  // nullptr: no point given

    friend bool operator==(const ModelPointRef&, const ModelPointRef&) = default;
};

}  // namespace cid
