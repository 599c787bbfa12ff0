/*
 * Has the object's RectTransform look up its parts again once a mask is created.
 */
#include "Engine/Ui/RectMask.h"

#include "Engine/Ui/RectTransform.h"

namespace Engine {

void RectMask::OnCreated() {
    RectTransform::ComponentsChanged(GetSceneObject());
}

} // namespace Engine
