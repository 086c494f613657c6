#pragma once
// The process's backend of one kind (sound output, video decoding): the headless one
// until a front end installs its own, and again after Reset (a state reset between
// tests) or when nothing is installed.

#include <memory>
#include <utility>

namespace cid {

template <typename Backend, typename Headless>
class BackendHolder {
public:
    Backend& backend() const { return *installed_; }
    void Set(std::unique_ptr<Backend> backend) {
        installed_ = backend ? std::move(backend) : std::make_unique<Headless>();
    }
    void Reset() { Set(nullptr); }
    // The headless backend when it is the one in use (tests read its record).
    Headless* headless() const { return dynamic_cast<Headless*>(installed_.get()); }

private:
    std::unique_ptr<Backend> installed_ = std::make_unique<Headless>();
};

}  // namespace cid
