#pragma once

// The body of the simulation level (Engine/Physics/Box2d/), for game code that drives a rigid body's body directly.
#include "Engine/Physics/Box2d/PhysicsBody.h"
