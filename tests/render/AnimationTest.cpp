// Animation clips: procedural motions of the object's own transform, on unscaled time.

#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Animation.h"
#include "engine/tween/Tweens.h"

namespace render_test {
namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::ClipMotion;
using engine::Engine;
using engine::GameObject;
using engine::Vec3;

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset(3);
        engine::Tweens::Install();
        object = GameObject::Create("Crosshair");
        anim = object->AddComponent<Animation>();
    }
    void Clip(std::string name, ClipMotion motion, Vec3 amount, float duration) {
        AnimationClip c;
        c.name = std::move(name);
        c.motion = motion;
        c.amount = amount;
        c.duration = duration;
        anim->clips.push_back(c);
    }
    void Frames(int n) {
        // Each step is a sixtieth of a second, so clip durations turn into frame counts: a 0.3 s
        // clip needs 18 frames.
        for (int i = 0; i < n; ++i) Engine::Step(1.f / 60.f);
    }
    GameObject* object = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, APunchMovesThenSettlesBackEvenWhilePausedAndARestartStartsFromRest) {
    Clip("curser", ClipMotion::PunchScale, Vec3(0.5f), 0.3f);
    engine::Time::timeScale = 0.f;  // the HUD's clips play on through a pause
    anim->Play("curser");
    // Three frames are 0.05 s, a sixth of the 0.3 s punch, so the scale is read while it is still
    // moving.
    Frames(3);
    const float mid = object->transform().LocalScale().x;
    EXPECT_GT(std::abs(mid - 1.f), 0.05f) << "the punch moves the scale";
    anim->Play("curser");  // a restart mid-punch begins again from the rest scale
    // Half a second outlasts the restarted punch. Had the restart taken the mid-punch scale as its
    // rest, the object would settle there and miss 1 by far more than the tolerance.
    Frames(30);
    EXPECT_NEAR(object->transform().LocalScale().x, 1.f, 1e-4f);
    EXPECT_FALSE(anim->isPlaying("curser"));
    EXPECT_EQ(anim->playCount(), 2);
    // Time is shared by the whole process, so the pause is undone by hand.
    engine::Time::timeScale = 1.f;
}

TEST_F(AnimationTest, ClipsMoveTurnOrSpinAndDisablingPutsTheObjectBack) {
    Clip("nudge", ClipMotion::PunchPosition, Vec3(0.f, 10.f, 0.f), 0.4f);
    Clip("turn", ClipMotion::Turn, Vec3(0.f, 0.f, 90.f), 0.2f);
    Clip("spin", ClipMotion::Spin, Vec3(0.f, 360.f, 0.f), 1.f);

    anim->Play("nudge");
    Frames(2);
    EXPECT_GT(object->transform().LocalPosition().y, 0.5f);
    // Only 2 of the clip's 24 frames have run, so the object is still displaced when the component
    // goes off.
    anim->SetEnabled(false);
    EXPECT_NEAR(object->transform().LocalPosition().y, 0.f, 1e-5f) << "a stopped clip leaves no offset";
    anim->SetEnabled(true);

    anim->Play("turn");
    // 20 frames are 0.33 s, past the turn's 0.2 s, so this reads the pose left after the clip has
    // ended.
    Frames(20);
    EXPECT_NEAR(object->transform().LocalEulerAngles().z, 90.f, 0.01f) << "a turn stays turned";

    anim->Play("spin");
    // 1.5 s at 360 degrees per second is 540, which reads as 180. The spin is still playing well
    // past its 1 s duration, so it repeats until something stops it.
    Frames(90);  // one and a half turns
    EXPECT_TRUE(anim->isPlaying("spin"));
    EXPECT_NEAR(object->transform().LocalEulerAngles().y, 180.f, 1.f);

    anim->Play("unknown");  // a clip content does not describe: the current state, nothing moves
    EXPECT_TRUE(anim->isPlaying("unknown"));
    EXPECT_FALSE(anim->isPlaying("spin")) << "playing another clip stops the spin";
}

TEST_F(AnimationTest, PlaysItsDefaultClipWhenEnabledIfAskedTo) {
    Clip("idle", ClipMotion::Spin, Vec3(0.f, 90.f, 0.f), 1.f);
    anim->clip = "idle";
    anim->playAutomatically = true;
    // The component was added in SetUp, before it had a clip or the automatic flag. Switching the
    // object off and on enables it again with both in place.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(anim->isPlaying("idle"));
}

}  // namespace
}  // namespace render_test
