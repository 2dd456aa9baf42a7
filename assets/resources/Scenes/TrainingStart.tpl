{
  "name": "Launcher",
  "components": [
    {"type": "BattleSceneLauncher", "scene": "Scenes/TrainingGround", "playerStart": "PlayerStart", "bringFairy": true}
  ]
}
