#pragma once

#include "Source/Purchasing/ProductGroup.h"

namespace Source::Ui::Shop {

/// What the shop opens on: the group whose segment it scrolls to.
class ShopStateArgs {
public:
    explicit ShopStateArgs(Purchasing::ProductGroup group = Purchasing::ProductGroup::None) : productGroup(group) {}
    Purchasing::ProductGroup ProductGroup() const { return productGroup; }

private:
    Purchasing::ProductGroup productGroup;
};

} // namespace Source::Ui::Shop
