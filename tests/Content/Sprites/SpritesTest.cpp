/*
 * Loads the drawings into a fresh registry and checks that this succeeds without a logged warning,
 * which a repeated name would cause, and that a dozen names can be found afterwards.
 */
#include "Content/Sprites/Sprites.h"

#include "tests/Support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(Sprites, EveryDrawingLoadsWithAUniqueName) {
    Tests::LogCapture log;
    VectorSpriteRegistry sprites;
    ASSERT_TRUE(Content::Sprites::LoadInto(sprites));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << "a name is used twice";
    for (const char* name : {"AirlinerSide", "RunwayTile", "RunwayThreshold", "TerminalBuilding", "ControlTower",
                             "SkyDay", "SeaTile", "HillGreen", "HillFar", "GroundTile", "ShoreLeft", "CloudCluster"}) {
        EXPECT_TRUE(sprites.Find(name)) << name;
    }
}
