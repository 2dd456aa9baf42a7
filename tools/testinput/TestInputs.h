#pragma once
#include "engine/base/Random.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {
class Animator;
class Object;
namespace ui {
class Text;
}
} // namespace eng

// Small components of test scenes: keyboard drivers, movers and rotators, loggers. Each runs
// only where a scene holds it.

// The triangle wave from 0 up to length and back (period 2 x length); 0 for a length of 0.
float PingPong(float t, float length);

// W A S D (held) play the animator states of actionList[0..3] at the speeds of speedList;
// J K L add attack_a, attack_b and dodge when released, their hold instructions while held.
class AnimationTest : public eng::Component {
public:
    eng::Ref<eng::Animator> m_Animator;
    std::vector<std::string> actionList;
    std::vector<float> speedList;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void onEnable() override;
    void update() override;

private:
    void Play(size_t i);
};

// Keys T R Y U I O P G H J (held) play the named clips on TargetChar's simple clip player.
class Animations : public eng::Component {
public:
    eng::Ref<eng::Object> TargetChar;
    std::string Attack01Anim, Attack02Anim, Attack03Anim, GetHit01Anim, GetHit02Anim, GetHit03Anim, DieAnim,
        BlockAnim, IdleSpecialAnim, AppairAnim;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
};

// A comparer of engine objects that never reorders by name.
class AlphaNumericSort {
public:
    int Compare(const eng::Object* lhs, const eng::Object* rhs) const;
};

// Moves the object on x and y by PingPong of the time since start.
class Rulemovement : public eng::Component {
public:
    float x_length = 1, x_speed = 1, y_length = 1, y_speed = 1;
    glm::vec3 oldPostion{0.f};

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void start() override;
    void update() override;

private:
    double m_startTime = 0;
};

// Turns about z and climbs by random amounts every frame.
class TrailTestMove : public eng::Component {
public:
    float angleSpeed = 1, posSpeed = 1;

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;

private:
    eng::Random m_random;
};

// Turns the object by vector degrees per second about its own axes.
class AutoRotary : public eng::Component {
public:
    glm::vec3 vector{0.f};

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
};

// Logs the object's name and world position every frame.
class TestRotation : public eng::Component {
public:
    // The line logged for a name and a position: name + "--" + "(x, y, z)".
    static std::string Line(const std::string& name, const glm::vec3& p);

protected:
    void update() override;
};

// Publishes its position plus positionOffset as the global shader vector "cullTargetPosWS".
class TestCullTarget : public eng::Component {
public:
    glm::vec3 positionOffset{0.f};

    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void update() override;
};

// The test camera of the random scenery: an FPS counter and a mouse glide in the fixed step.
class RandomObjectManager;

class CameraMove : public eng::Component {
public:
    // The scenery whose quadtree culling the counter shows and Onclick flips; none when the
    // scene has no scenery.
    eng::Ref<RandomObjectManager> m_target;
    eng::Ref<eng::ui::Text> textFPS;
    float speed = 0.01f;
    glm::vec3 lastPos{0.f};
    bool inDrag = false;
    int frameCount = 0;
    float lastFrametime = 0;
    float updateTime = 1;

    void Onclick();
    void load(const nlohmann::json& fields, eng::TemplateContext& ctx) override;

protected:
    void start() override;
    void update() override;
    void fixedUpdate() override;
};

// Copies the editor's view into the camera; nothing at run time.
class CameraCopySceneView : public eng::Component {};
