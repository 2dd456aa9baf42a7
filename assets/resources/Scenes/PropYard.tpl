{
  "name": "PropYard",
  "children": [
    {
      "name": "Floor",
      "components": [
        {"type": "Model", "model": "Models/Floor/Floor"},
        {"type": "BoxCollider", "size": [24, 1, 24], "center": [0, -0.5, 0]}
      ],
      "children": [
        {"name": "WallNorth", "position": [0, 1, 12.5], "components": [{"type": "BoxCollider", "size": [26, 2, 1]}]},
        {"name": "WallSouth", "position": [0, 1, -12.5], "components": [{"type": "BoxCollider", "size": [26, 2, 1]}]},
        {"name": "WallEast", "position": [12.5, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 26]}]},
        {"name": "WallWest", "position": [-12.5, 1, 0], "components": [{"type": "BoxCollider", "size": [1, 2, 26]}]}
      ]
    },
    {
      "name": "Sun",
      "rotation": [52, 35, 0],
      "components": [
        {"type": "Light", "color": [1.0, 0.94, 0.84, 1], "intensity": 1.1, "shadows": true, "shadowStrength": 0.7,
         "shadowDistance": 30, "ambientColor": [0.46, 0.5, 0.6, 1]}
      ]
    },
    {
      "name": "Main Camera",
      "components": [
        {"type": "Camera", "fieldOfView": 42, "lensShift": [0, -0.15], "main": true, "clearColor": [0.16, 0.19, 0.26, 1]},
        {"type": "CameraController", "cameraOffset": [0, 6, 9], "yAngle": 0, "storySmoothMoveTime": 1}
      ]
    },
    {"name": "PlayerStart", "position": [0, 0, -3]},
    {"name": "Turret", "position": [0, 0, 1.5], "rotation": [0, 180, 0],
     "components": [{"type": "Model", "model": "Models/Items/Turret"},
                    {"type": "BoxCollider", "size": [1.0, 1.3, 1.0], "center": [0, 0.65, 0]},
                    {"type": "GameElementAgent", "m_config": "BattleConfig/GameElement/Turret_Sentry"}]},
    {"name": "Crate_0", "position": [-2.5, 0, 0.5], "rotation": [0, 15, 0],
     "components": [{"type": "GameElementSpawnPoint", "m_config": "BattleConfig/GameElement/Prop_Crate"}]},
    {"name": "Crate_1", "position": [2.5, 0, 1], "rotation": [0, -20, 0],
     "components": [{"type": "GameElementSpawnPoint", "m_config": "BattleConfig/GameElement/Prop_Crate"}]},
    {"name": "Crate_2", "position": [-5, 0, 4], "rotation": [0, 40, 0],
     "components": [{"type": "GameElementSpawnPoint", "m_config": "BattleConfig/GameElement/Prop_Crate"}]},
    {"name": "Crate_3", "position": [1.5, 0, -3.1], "rotation": [0, 8, 0],
     "components": [{"type": "GameElementSpawnPoint", "m_config": "BattleConfig/GameElement/Prop_Crate"}]},
    {"name": "Barrel_0", "position": [5, 0, 4],
     "components": [{"type": "GameElementSpawnPoint", "m_config": "BattleConfig/GameElement/Prop_HealBarrel"}]}
  ]
}
