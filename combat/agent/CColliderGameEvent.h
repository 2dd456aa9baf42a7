#pragma once

// The contacts a collider agent reports on its event group.
enum class CColliderGameEvent {
    TriggerEnter = 0,
    TriggerExit = 1,
    TriggerStay = 2,
    CollisionEnter = 3,
    CollisionExit = 4,
    CollisionStay = 5,
};
