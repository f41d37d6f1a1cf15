#include "assets/figure_pose.h"

#include <array>
#include <cmath>
#include <cstring>

#include "assets/figure_animator.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace assets {
namespace {

using Pose = FigurePose::Pose;
constexpr float kPoseTwoPi = 6.2831853f;
constexpr float kBlendSec = 0.18f;

int32_t PoseHash(const char* name) {
    return platform::Animator::StringToHash(name);
}

struct StateIds {
    int32_t start = PoseHash("Start"), runStart = PoseHash("runStart"), run = PoseHash("Run"),
            wait = PoseHash("Wait"), idle = PoseHash("Idle");
    int32_t idles[FigureAnimator::kIdleVariants] = {PoseHash("Idle0"), PoseHash("Idle1"),
                                                    PoseHash("Idle2"), PoseHash("Idle3"),
                                                    PoseHash("Idle4")};
};

const StateIds& Ids() {
    static const StateIds ids;
    return ids;
}

// Arms hang a little away from the body; forearms keep a slight bend.
Pose StandPose() {
    Pose p;
    p.roll[FigurePose::kArmL] = -7;
    p.roll[FigurePose::kArmR] = 7;
    p.pitch[FigurePose::kForearmL] = p.pitch[FigurePose::kForearmR] = -12;
    return p;
}

Pose RunPose(float sec) {
    using J = FigurePose;
    const float phase = kPoseTwoPi * sec / FigureAnimator::kRunCycleSec;
    const float s = std::sin(phase), c = std::cos(phase);
    Pose p;
    p.hipsLift = 0.035f + 0.045f * std::fabs(s) - 0.04f;
    p.pitch[J::kHips] = 4;
    p.pitch[J::kTorso] = 10;
    p.yaw[J::kTorso] = 9 * s;
    p.pitch[J::kHead] = -6;
    p.yaw[J::kHead] = -5 * s;
    // Left leg forward while sin > 0, the right arm with it.
    p.pitch[J::kLegL] = -42 * s + 4;
    p.pitch[J::kLegR] = 42 * s + 4;
    // The knee folds while its leg swings forward (the thigh angle falling).
    p.pitch[J::kShinL] = 18 + 72 * std::max(0.0f, c) * std::max(0.0f, c);
    p.pitch[J::kShinR] = 18 + 72 * std::max(0.0f, -c) * std::max(0.0f, -c);
    p.pitch[J::kArmL] = 48 * s;
    p.pitch[J::kArmR] = -48 * s;
    p.roll[J::kArmL] = -8;
    p.roll[J::kArmR] = 8;
    p.pitch[J::kForearmL] = -78 - 12 * s;
    p.pitch[J::kForearmR] = -78 + 12 * s;
    return p;
}

// Crouched at the line: weight forward, left foot ahead, arms ready.
Pose StartPose(float sec) {
    using J = FigurePose;
    const float breathe = std::sin(kPoseTwoPi * sec / 1.6f);
    Pose p;
    p.hipsLift = -0.13f + 0.01f * breathe;
    p.pitch[J::kTorso] = 32 + 2 * breathe;
    p.pitch[J::kHead] = -24;
    p.pitch[J::kLegL] = -38;
    p.pitch[J::kShinL] = 62;
    p.pitch[J::kLegR] = 22;
    p.pitch[J::kShinR] = 40;
    p.pitch[J::kArmL] = 38;
    p.pitch[J::kArmR] = -46;
    p.roll[J::kArmL] = -6;
    p.roll[J::kArmR] = 6;
    p.pitch[J::kForearmL] = -55;
    p.pitch[J::kForearmR] = -70;
    return p;
}

Pose WaitPose(float sec) {
    using J = FigurePose;
    const float sway = std::sin(kPoseTwoPi * sec / 2.4f);
    Pose p = StandPose();
    p.roll[J::kHips] = 2.5f * sway;
    p.roll[J::kTorso] = -2 * sway;
    p.yaw[J::kHead] = 12 * sway;
    return p;
}

// Hands on hips, catching breath.
Pose IdleHandsOnHips(float sec) {
    using J = FigurePose;
    const float breathe = std::sin(kPoseTwoPi * sec / 0.9f);
    Pose p;
    p.pitch[J::kTorso] = 6 + 3 * breathe;
    p.pitch[J::kHead] = 4 * breathe;
    p.roll[J::kArmL] = -42;
    p.roll[J::kArmR] = 42;
    p.pitch[J::kArmL] = 18;
    p.pitch[J::kArmR] = 18;
    p.pitch[J::kForearmL] = p.pitch[J::kForearmR] = -105;
    p.roll[J::kLegL] = -4;
    p.roll[J::kLegR] = 4;
    return p;
}

// Waves the right hand over the head.
Pose IdleWave(float sec) {
    using J = FigurePose;
    Pose p = StandPose();
    const float wave = std::sin(kPoseTwoPi * sec / 0.45f);
    p.roll[J::kArmR] = 150 + 14 * wave;
    p.pitch[J::kForearmR] = -25;
    p.roll[J::kTorso] = -4;
    p.yaw[J::kHead] = 10;
    return p;
}

// Jumps with both fists up.
Pose IdleCheer(float sec) {
    using J = FigurePose;
    const float hop = std::fabs(std::sin(kPoseTwoPi * sec / 1.2f));
    Pose p;
    p.hipsLift = 0.16f * hop - 0.03f;
    p.roll[J::kArmL] = -158;
    p.roll[J::kArmR] = 158;
    p.pitch[J::kForearmL] = p.pitch[J::kForearmR] = -30;
    p.pitch[J::kHead] = -12;
    p.pitch[J::kLegL] = p.pitch[J::kLegR] = -14 * hop;
    p.pitch[J::kShinL] = p.pitch[J::kShinR] = 30 * hop + 6;
    return p;
}

// Bent over, hands on the knees.
Pose IdleTired(float sec) {
    using J = FigurePose;
    const float breathe = std::sin(kPoseTwoPi * sec / 0.7f);
    Pose p;
    p.hipsLift = -0.07f;
    p.pitch[J::kHips] = 10;
    p.pitch[J::kTorso] = 42 + 3 * breathe;
    p.pitch[J::kHead] = -34;
    p.pitch[J::kLegL] = p.pitch[J::kLegR] = -18;
    p.pitch[J::kShinL] = p.pitch[J::kShinR] = 30;
    p.pitch[J::kArmL] = p.pitch[J::kArmR] = -38;
    p.roll[J::kArmL] = -6;
    p.roll[J::kArmR] = 6;
    p.pitch[J::kForearmL] = p.pitch[J::kForearmR] = -8;
    return p;
}

// Stretches both arms overhead, swaying side to side.
Pose IdleStretch(float sec) {
    using J = FigurePose;
    const float sway = std::sin(kPoseTwoPi * sec / 1.8f);
    Pose p;
    p.pitch[J::kArmL] = p.pitch[J::kArmR] = -172;
    p.roll[J::kArmL] = 8;
    p.roll[J::kArmR] = -8;
    p.pitch[J::kForearmL] = p.pitch[J::kForearmR] = -20;
    p.roll[J::kTorso] = 16 * sway;
    p.roll[J::kHips] = -4 * sway;
    p.pitch[J::kHead] = -10;
    return p;
}

Pose Lerp(const Pose& a, const Pose& b, float t) {
    Pose p;
    for (int j = 0; j < FigurePose::kJointCount; ++j) {
        p.pitch[j] = a.pitch[j] + (b.pitch[j] - a.pitch[j]) * t;
        p.yaw[j] = a.yaw[j] + (b.yaw[j] - a.yaw[j]) * t;
        p.roll[j] = a.roll[j] + (b.roll[j] - a.roll[j]) * t;
    }
    p.hipsLift = a.hipsLift + (b.hipsLift - a.hipsLift) * t;
    return p;
}

// Euler(x, y, z) of the engine (z first, then x, then y), skipping the axes at zero.
platform::Quaternion Rotation(float pitchDeg, float yawDeg, float rollDeg) {
    platform::Quaternion q(1, 0, 0, 0);
    if (yawDeg != 0) {
        const float h = yawDeg * 0.00872665f;
        q = platform::Quaternion(std::cos(h), 0, std::sin(h), 0);
    }
    if (pitchDeg != 0) {
        const float h = pitchDeg * 0.00872665f;
        q = q * platform::Quaternion(std::cos(h), std::sin(h), 0, 0);
    }
    if (rollDeg != 0) {
        const float h = rollDeg * 0.00872665f;
        q = q * platform::Quaternion(std::cos(h), 0, 0, std::sin(h));
    }
    return q;
}

// A pose with each joint's rotation worked out.
struct PosedJoints {
    Pose pose;
    std::array<platform::Quaternion, FigurePose::kJointCount> rotation;
};

void Solve(PosedJoints& out) {
    for (int j = 0; j < FigurePose::kJointCount; ++j)
        out.rotation[j] = Rotation(out.pose.pitch[j], out.pose.yaw[j], out.pose.roll[j]);
}

// The figures of a scene mostly show the same thing: the runner and the trainers start running
// in the same frame and then run in step, so one evaluation serves them all. A figure that is not
// cross-fading shows exactly Evaluate(state, sec, runSec); the poses of the last few inputs are
// kept here, keyed by the inputs that pose actually reads (the run reads only the time since
// running began, the others only the time in their state), and compared bit for bit, so a figure
// gets from here what it would have worked out itself.
class SharedPoses {
  public:
    const PosedJoints& Get(int32_t state, float sec, float runSec) {
        const StateIds& id = Ids();
        if (state == id.run)
            sec = 0;
        else if (state != id.runStart)
            runSec = 0;
        for (Entry& e : entries_)
            if (e.used && e.state == state && Same(e.sec, sec) && Same(e.runSec, runSec))
                return e.posed;
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % kEntries;
        e.used = true;
        e.state = state;
        e.sec = sec;
        e.runSec = runSec;
        e.posed.pose = FigurePose::Evaluate(state, sec, runSec);
        Solve(e.posed);
        return e.posed;
    }

  private:
    // Enough for every distinct figure timing on screen (a runner and seven trainers).
    static constexpr int kEntries = 8;
    struct Entry {
        bool used = false;
        int32_t state = 0;
        float sec = 0, runSec = 0;
        PosedJoints posed;
    };
    static bool Same(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    std::array<Entry, kEntries> entries_{};
    int next_ = 0;
};

SharedPoses& Shared() {
    static SharedPoses poses;
    return poses;
}

}  // namespace

Pose FigurePose::Evaluate(int32_t stateHash, float sec, float runSec) {
    const StateIds& id = Ids();
    if (stateHash == id.run) return RunPose(runSec);
    if (stateHash == id.runStart) {
        // Pushes off from the crouch into the stride.
        const float t = std::min(1.0f, sec / FigureAnimator::kRunStartSec);
        return Lerp(StartPose(0), RunPose(runSec), t * t * (3 - 2 * t));
    }
    if (stateHash == id.start) return StartPose(sec);
    if (stateHash == id.wait || stateHash == id.idle) return WaitPose(sec);
    if (stateHash == id.idles[0]) return IdleHandsOnHips(sec);
    if (stateHash == id.idles[1]) return IdleWave(sec);
    if (stateHash == id.idles[2]) return IdleCheer(sec);
    if (stateHash == id.idles[3]) return IdleTired(sec);
    if (stateHash == id.idles[4]) return IdleStretch(sec);
    return StandPose();
}

void FigurePose::Awake() {
    platform::Animator* a = animator.Get();
    state_ = a ? a->currentState() : 0;
    const PosedJoints& posed = Shared().Get(state_, 0, 0);
    shown_ = from_ = posed.pose;
    Apply(posed.rotation.data(), shown_.hipsLift);
}

void FigurePose::LateUpdate() {
    platform::Animator* a = animator.Get();
    if (a == nullptr) return;
    const float dt = platform::Time::deltaTime();
    const int32_t state = a->currentState();
    if (state != state_) {
        from_ = shown_;
        blendSec_ = 0;
        const StateIds& id = Ids();
        const bool running = state == id.run || state == id.runStart;
        const bool wasRunning = state_ == id.run || state_ == id.runStart;
        if (running && !wasRunning) runSec_ = 0;
        state_ = state;
    }
    const StateIds& id = Ids();
    if (state == id.run || state == id.runStart) runSec_ += dt;
    blendSec_ += dt;
    const PosedJoints& target = Shared().Get(state, a->stateTime(), runSec_);
    if (blendSec_ >= kBlendSec) {
        shown_ = target.pose;
        Apply(target.rotation.data(), shown_.hipsLift);
        return;
    }
    PosedJoints blended;
    blended.pose = Lerp(from_, target.pose, blendSec_ / kBlendSec);
    Solve(blended);
    shown_ = blended.pose;
    Apply(blended.rotation.data(), shown_.hipsLift);
}

void FigurePose::Apply(const platform::Quaternion* rotation, float hipsLift) {
    for (int j = 0; j < kJointCount; ++j) {
        platform::SceneObject* o = joints[j].Get();
        if (o == nullptr) continue;
        o->transform().SetLocalRotation(rotation[j]);
        if (j == kHips) {
            platform::Vector3 p = o->transform().localPosition();
            p.y = hipsHeight + hipsLift;
            o->transform().SetLocalPosition(p);
        }
    }
}

}  // namespace assets
