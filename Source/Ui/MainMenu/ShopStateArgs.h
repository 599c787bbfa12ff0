#pragma once

#include "Source/Purchasing/ProductGroup.h"

namespace Source::Ui::MainMenu {

/// Where the shop scrolls when it opens.
class ShopStateArgs {
public:
    explicit ShopStateArgs(Purchasing::ProductGroup group = Purchasing::ProductGroup::None) : productGroup(group) {}
    Purchasing::ProductGroup ProductGroup() const { return productGroup; }

private:
    Purchasing::ProductGroup productGroup;
};

} // namespace Source::Ui::MainMenu
