#pragma once

#include "Engine/Data/Nbt/NbtTag.h"
#include "Ovreline/Bt/Nodes/BaseNode.h"

namespace Ovreline::Bt::Nodes::Ports {

/// The tag kind a data port of that kind carries: int, float, byte (boolean) or string; any other port kind is
/// an ArgumentOutOfRangeException.
Engine::NbtTagType GetTagForType(PortKind portType);
/// Whether a tag of that kind may travel through such a port (number ports, int and float ones included,
/// take either number).
bool PortMatchesTagType(PortKind portType, Engine::NbtTagType tagType);

} // namespace Ovreline::Bt::Nodes::Ports
