// The blend switch on the recording device: the factor pair each mode leaves on the
// graphics layer's device.
#include "engine/graphics/BlendMode.h"
#include "tests/engine/graphics/GraphicsFixture.h"

namespace
{
namespace blend = platform::blend;

constexpr uint32_t kSrcBlend = static_cast<uint32_t>(platform::RenderState::SrcBlend);
constexpr uint32_t kDestBlend = static_cast<uint32_t>(platform::RenderState::DestBlend);

using BlendModeTest = GraphicsFixture;

TEST_F(BlendModeTest, EachModeSetsItsFactorPairAndNothingHappensWithoutALayer)
{
    MakeLayer();
    const struct
    {
        BlendMode mode;
        uint32_t source, destination;
    } cases[] = {{BlendMode::Additive, blend::SrcAlpha, blend::One},
                 {BlendMode::Normal, blend::SrcAlpha, blend::InvSrcAlpha}};
    for (const auto& c : cases)
    {
        // Start from a pair that neither mode uses, so that both factors must be set.
        SetBlendFactors(blend::Zero, blend::Zero);
        SetBlendMode(c.mode);
        EXPECT_EQ(recording->renderStates[kSrcBlend], c.source) << static_cast<int>(c.mode);
        EXPECT_EQ(recording->renderStates[kDestBlend], c.destination) << static_cast<int>(c.mode);
    }

    layer.reset();
    recording->renderStates.clear();
    SetBlendMode(BlendMode::Additive);
    SetBlendFactors(blend::SrcColor, blend::One);
    EXPECT_TRUE(recording->renderStates.empty());
}
} // namespace
