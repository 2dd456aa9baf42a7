{
  "name": "FirstBattleRoom",
  "components": [
    {"type": "RoguelikeFirstBattleRoom",
     "beginTrans": {"$ref": "BeginPos"},
     "camerYAngle": 3.1415925,
     "addMonsterInterval": 8,
     "portalTrans": {"$ref": "Portal"},
     "fixedPosition": [{"$ref": "Fixed_0"}, {"$ref": "Fixed_1"}],
     "fixedMonsterID": [2001, 2002],
     "randomMonsterID": [2001, 2002, 2003],
     "playerDeadDelay": 1}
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
    {"name": "BeginPos", "position": [0, 0, -6]},
    {"name": "Portal", "position": [0, 0, 9]},
    {"name": "Fixed_0", "position": [-4, 0, 5]},
    {"name": "Fixed_1", "position": [4, 0, 5]},
    {"name": "Crate_0", "position": [-6, 0, -2],
     "components": [{"type": "GameElementSpawnPoint", "m_config": "BattleConfig/GameElement/Prop_Crate"}]},
    {"name": "Crate_1", "position": [6, 0, -1],
     "components": [{"type": "GameElementSpawnPoint", "m_config": "BattleConfig/GameElement/Prop_Crate"}]}
  ]
}
