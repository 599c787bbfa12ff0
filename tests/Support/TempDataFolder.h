#pragma once

#include "tests/Support/TempDir.h"

namespace Tests {

/// A fresh folder that is the engine's data folder while alive (and with it the stored settings' home);
/// the default folder is back afterwards. Not nested.
class TempDataFolder : public TempDir {
public:
    TempDataFolder();
    ~TempDataFolder();
};

} // namespace Tests
