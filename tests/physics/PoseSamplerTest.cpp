// The world's memo of an object's pose against a fresh walk up the hierarchy:
// whatever level changes between samples, and however (a zero's sign above a
// level that moved, an object switched off, a new parent), the memo gives the
// same bits.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsState.h"

using namespace engine;

namespace {

bool SameBits(const PoseSample& a, const PoseSample& b) {
    return std::memcmp(&a.position, &b.position, sizeof a.position) == 0 &&
           std::memcmp(&a.rotation, &b.rotation, sizeof a.rotation) == 0 &&
           std::memcmp(&a.scale, &b.scale, sizeof a.scale) == 0 && a.active == b.active && a.chain == b.chain;
}

}  // namespace

TEST(PoseSampler, MatchesAFreshWalkBitForBitWhateverLevelChanges) {
    Engine e;
    GameObject* chain[4];
    for (int i = 0; i < 4; ++i) {
        chain[i] = GameObject::Create("Level" + std::to_string(i), i ? chain[i - 1]->transform() : nullptr);
        chain[i]->transform()->localPosition = {0.5f * static_cast<float>(i), 1, -0.25f};
        chain[i]->transform()->localRotation = Quaternion::Euler(10.0f * static_cast<float>(i), 20, 5);
    }
    GameObject* spare = GameObject::Create("Spare");
    spare->transform()->localPosition = {3, 0, 0};
    GameObject* leaf = chain[3];
    PoseSampler sampler;
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        int changes = pick(3);  // sometimes none: the memo's own answer
        for (int c = 0; c < changes; ++c) {
            Transform* t = chain[pick(4)]->transform();
            switch (pick(6)) {
                case 0:
                    t->localPosition.x += 0.1f;
                    break;
                case 1:  // compares equal but differs in the sign bit, while the leaf moves
                    t->localPosition.y = t->localPosition.y == 0 ? -t->localPosition.y : 0.0f;
                    leaf->transform()->localPosition.x += 0.1f;
                    break;
                case 2:
                    t->localRotation = Quaternion::Euler(static_cast<float>(pick(360)), 15, 0);
                    break;
                case 3:
                    t->localScale.z = t->localScale.z == 1 ? 2.0f : 1.0f;
                    break;
                case 4:
                    t->gameObject->SetActive(!t->gameObject->activeSelf());
                    break;
                case 5:  // the top of the chain moves under another root, or back
                    chain[1]->transform()->SetParent(chain[1]->Parent() ? nullptr : spare->transform(),
                                                     false);
                    break;
            }
        }
        PoseSample fresh = SamplePose(leaf);
        const PoseSample& memo = sampler.Sample(leaf);
        EXPECT_TRUE(SameBits(memo, fresh));
    }
}

TEST(PoseSampler, AZerosSignAboveAMovingLevelReachesThePose) {
    Engine e;
    // A flat parent: its scale's zero multiplies through to the child, sign and all.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child", parent->transform());
    parent->transform()->localScale = {1, 1, -0.0f};
    PoseSampler sampler;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        PoseSample fresh = SamplePose(child);
        EXPECT_TRUE(SameBits(sampler.Sample(child), fresh));
        float& z = parent->transform()->localScale.z;
        z = std::signbit(z) ? 0.0f : -0.0f;
        child->transform()->localPosition.x += 1;
    }
}
