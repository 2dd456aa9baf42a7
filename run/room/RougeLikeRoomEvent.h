#pragma once

// Events of a room's own group.
enum class RougeLikeRoomEvent {
    OnRoomEnable = 0,
    OnRoomDisable = 1,
    RoomOpenDoor = 2,
    // [the door's RewardType]
    RoomPassDoor = 3,
    RoomOver = 4,
    // [glm::vec3: where the treasure box goes]
    RoomClear = 5,
    RoomTargetClear = 6,
};

// Events of a room element's own group; the info is the element.
enum class RougeRoomElementEvent {
    OnRoomElementEnable = 0,
    OnRoomElementDisable = 1,
};

// What a room is for; only the floor decoration reads it.
enum class RougeLikeRoomType {
    bossRoom = 0,
    battleRoom = 1,
    storeRoom = 2,
    resourceRoom = 3,
};
