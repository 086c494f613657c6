#pragma once
// A component's field values as read from content, shared between the copies of a
// template: copying the list shares it, and the first change to a copy's list (an
// override, a reference pointed at the copy's own objects) gives that copy a list of
// its own. A thousand copies of a street hold its values once.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/content/FieldValue.h"

namespace cid {

struct FieldInfo;

class FieldValues {
public:
    using Entry = std::pair<const FieldInfo*, FieldValue>;
    using List = std::vector<Entry>;

    List::const_iterator begin() const { return list_ ? list_->cbegin() : Empty().cbegin(); }
    List::const_iterator end() const { return list_ ? list_->cend() : Empty().cend(); }
    std::size_t size() const { return list_ ? list_->size() : 0; }
    bool empty() const { return size() == 0; }

    // The list to change, this holder's own.
    List& Edit() {
        if (!list_) {
            list_ = std::make_shared<List>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<List>(*list_);
        }
        return *list_;
    }

    // Holders of one shared list answer the same; nullptr while empty.
    const List* identity() const { return list_.get(); }
    bool shared() const { return list_ && list_.use_count() > 1; }

    // Takes a list read once for several holders (content snapshots).
    static FieldValues Sharing(std::shared_ptr<List> list) {
        FieldValues v;
        v.list_ = std::move(list);
        return v;
    }
    const std::shared_ptr<List>& handle() const { return list_; }

private:
    static const List& Empty() {
        static const List empty;
        return empty;
    }

    std::shared_ptr<List> list_;
};

}  // namespace cid
