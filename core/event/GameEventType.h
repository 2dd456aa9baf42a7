#pragma once

// Events of the game bus (BattleTool::m_GameEventGroup).
enum class GameEventType {
    AskGameStart = 0,
    AskGameOver = 1,
    AskEnterBattleMap = 2, // [map id: int]
    AskEnterPlayerRoom = 3,
    AskExitGame = 4,
    LanguageChange = 5,
    GuideEvent = 6, // [guide event name: std::string]
    killBoss = 7,
    StoryEvent = 8, // [trigger key: std::string] or [trigger key, std::function<glm::vec3()>]
    StoryBegin = 9, // [the story event that starts]
    StoryOver = 10,
    EnviromentClear = 11,
    ChangeGraphicSettingBloom = 12, // [on: bool]
    ChangeGraphicSettingDof = 13,   // [on: bool]
    ChangeBgm = 14,
};
