#pragma once

#include "Ovreline/Tools/Events/Event.h"
#include "Source/Tools/CurrencyType.h"

namespace Source::Ui {

/// A price could not be paid in that currency.
class NotEnoughResourceEvent : public Ovreline::Tools::Events::Event<NotEnoughResourceEvent> {
public:
    explicit NotEnoughResourceEvent(Tools::CurrencyType currency) : currencyType(currency) {}
    Tools::CurrencyType CurrencyType() const { return currencyType; }

private:
    Tools::CurrencyType currencyType;
};

} // namespace Source::Ui
