{
  "name": "Launcher",
  "components": [
    {"type": "BattleSceneLauncher", "scene": "Scenes/PropYard", "playerStart": "PlayerStart", "bringFairy": false}
  ]
}
