{
  "name": "DevBattle",
  "components": [
    {"type": "BattleTest", "m_GameDifficulty": 1, "playerConfig": "Avatar_Database/Avatars/Avatar_Player", "avatarID": 1200}
  ],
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
    {
      "name": "WaveArea",
      "position": [0, 0, 0],
      "components": [
        {"type": "BattleMonsterFactory",
         "m_bounds": {"center": [0, 0, 0], "size": [6, 1, 6]},
         "posList": [{"$ref": "WaveArea/SpawnLeft"}, {"$ref": "WaveArea/SpawnRight"}, {"$ref": "WaveArea/SpawnFar"}],
         "waveList": [
           {"monsterIDList": [2001, 2002], "monsterPosIndexList": [0, 1]},
           {"monsterIDList": [2003, 2002, 2001], "monsterPosIndexList": [2, 0, 1]},
           {"monsterIDList": [3001], "monsterPosIndexList": [2]}
         ]}
      ],
      "children": [
        {"name": "SpawnLeft", "position": [-4, 0, 5]},
        {"name": "SpawnRight", "position": [4, 0, 5]},
        {"name": "SpawnFar", "position": [0, 0, 8]}
      ]
    }
  ]
}
