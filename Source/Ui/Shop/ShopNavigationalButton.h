#pragma once

#include "Engine/Scene/Component.h"
#include "Source/Purchasing/ProductGroup.h"

namespace Source::Ui::Shop {

/// A tab of the shop: the group whose segment it scrolls to.
class ShopNavigationalButton : public Engine::Component {
public:
    Purchasing::ProductGroup productGroup = Purchasing::ProductGroup::None;
    Purchasing::ProductGroup ProductGroup() const { return productGroup; }
};

} // namespace Source::Ui::Shop
