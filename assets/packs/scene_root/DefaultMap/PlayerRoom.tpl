{
 "name": "PlayerRoom",
 "position": [
  0,
  4,
  0
 ],
 "components": [
  {
   "type": "RoguelikePlayerRoom",
   "camerYAngle": 3.1415925,
   "npcPos": {
    "$ref": "NpcPos"
   },
   "beginTrans": {
    "$ref": "BeginTrans"
   },
   "exitDoor_Rogue": {
    "$ref": "ExitRogue/Trigger"
   },
   "exitDoor_TheEndlessSea": {
    "$ref": "ExitTheEndlessSea/Trigger"
   },
   "mapPicker": {
    "$ref": "MapPicker"
   },
   "firstBattlePortal": {
    "$ref": "FirstBattlePortal"
   }
  }
 ],
 "children": [
  {
   "name": "Room",
   "components": [
    {
     "type": "Model",
     "model": "Models/PlayerRoom/PlayerRoom"
    },
    {
     "type": "BoxCollider",
     "size": [
      18,
      1,
      20
     ],
     "center": [
      0,
      -0.5,
      -1
     ]
    }
   ],
   "children": [
    {
     "name": "WallBack",
     "position": [
      0,
      2,
      -11.3
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        19,
        4,
        0.6
       ]
      }
     ]
    },
    {
     "name": "WallFront",
     "position": [
      0,
      1,
      9.3
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        19,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "WallLeft",
     "position": [
      -9.3,
      2,
      -1
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        4,
        21
       ]
      }
     ]
    },
    {
     "name": "WallRight",
     "position": [
      9.3,
      2,
      -1
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        4,
        21
       ]
      }
     ]
    },
    {
     "name": "Crates",
     "position": [
      -7,
      0.6,
      6.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.2,
        1.2,
        3
       ]
      }
     ]
    },
    {
     "name": "Barrels",
     "position": [
      7.1,
      0.6,
      6.6
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        1.9,
        1.2,
        2
       ]
      }
     ]
    },
    {
     "name": "Table",
     "position": [
      7.2,
      0.5,
      -1
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        1.9,
        1,
        1.1
       ]
      }
     ]
    },
    {
     "name": "Rack",
     "position": [
      -8.5,
      0.8,
      -0.5
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        1.6,
        2.8
       ]
      }
     ]
    },
    {
     "name": "ShelvesL",
     "position": [
      -7.6,
      1.5,
      -10.7
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2,
        3,
        0.6
       ]
      }
     ]
    },
    {
     "name": "ShelvesR",
     "position": [
      7.6,
      1.5,
      -10.7
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2,
        3,
        0.6
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "Sun",
   "rotation": [
    55,
    150,
    0
   ],
   "components": [
    {
     "type": "Light",
     "color": [
      1.0,
      0.88,
      0.72,
      1
     ],
     "intensity": 1.05,
     "shadows": true,
     "shadowStrength": 0.65,
     "shadowDistance": 30,
     "ambientColor": [
      0.5,
      0.46,
      0.44,
      1
     ]
    }
   ]
  },
  {
   "name": "BeginTrans",
   "position": [
    0,
    0,
    4.5
   ]
  },
  {
   "name": "NpcPos",
   "position": [
    5,
    0,
    0
   ],
   "rotation": [
    0,
    200,
    0
   ]
  },
  {
   "name": "ExitRogue",
   "position": [
    -4,
    0,
    -10.2
   ],
   "components": [
    {
     "type": "Model",
     "model": "Models/PlayerRoom/PortalWoods"
    }
   ],
   "children": [
    {
     "name": "Veil",
     "components": [
      {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2.0, 3.1, 0.01], "offset": [0, 1.75, 0.09]},
       "material": "Material/PortalVeil", "castShadows": false, "receiveShadows": false},
      {"type": "UVScroll", "SpeedX": 0.04, "SpeedY": 0.22, "Direction": 1}
     ]
    },
    {
     "name": "Pillars",
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        3.6,
        3.6,
        0.7
       ],
       "center": [
        0,
        1.8,
        -0.2
       ]
      }
     ]
    },
    {
     "name": "Trigger",
     "position": [
      0,
      1.2,
      0.7
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.2,
        2.4,
        1.0
       ],
       "isTrigger": true
      }
     ]
    },
    {
     "name": "Sign",
     "position": [
      0,
      3.4,
      0.5
     ]
    },
    {
     "name": "Prompt",
     "position": [
      0,
      1.2,
      3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        3.4,
        2.4,
        4.0
       ],
       "isTrigger": true
      },
      {
       "type": "ExitPrompt",
       "textKey": "MapName_GoblinWoods",
       "anchor": {
        "$ref": "ExitRogue/Sign"
       }
      }
     ]
    }
   ]
  },
  {
   "name": "ExitTheEndlessSea",
   "position": [
    4,
    0,
    -10.2
   ],
   "components": [
    {
     "type": "Model",
     "model": "Models/PlayerRoom/PortalSea"
    }
   ],
   "children": [
    {
     "name": "Veil",
     "components": [
      {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [2.0, 3.1, 0.01], "offset": [0, 1.75, 0.09]},
       "material": "Material/PortalVeilSea", "castShadows": false, "receiveShadows": false},
      {"type": "UVScroll", "SpeedX": 0.04, "SpeedY": 0.22, "Direction": 1}
     ]
    },
    {
     "name": "Pillars",
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        3.6,
        3.6,
        0.7
       ],
       "center": [
        0,
        1.8,
        -0.2
       ]
      }
     ]
    },
    {
     "name": "Trigger",
     "position": [
      0,
      1.2,
      0.7
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.2,
        2.4,
        1.0
       ],
       "isTrigger": true
      }
     ]
    },
    {
     "name": "Sign",
     "position": [
      0,
      3.4,
      0.5
     ]
    },
    {
     "name": "Prompt",
     "position": [
      0,
      1.2,
      3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        3.4,
        2.4,
        4.0
       ],
       "isTrigger": true
      },
      {
       "type": "ExitPrompt",
       "textKey": "MapName_TheEndlessSea",
       "anchor": {
        "$ref": "ExitTheEndlessSea/Sign"
       }
      }
     ]
    }
   ]
  },
  {
   "name": "WeaponDisc",
   "position": [
    -4.5,
    0,
    -2
   ],
   "rotation": [
    0,
    180,
    0
   ],
   "scale": [
    0.7,
    0.7,
    0.7
   ],
   "components": [
    {
     "type": "Model",
     "model": "Models/Items/WeaponDisc"
    },
    {
     "type": "GameElementAgent",
     "m_config": "BattleConfig/GameElement/WeaponWheelDisc"
    }
   ]
  },
  {
   "name": "UpgradeAltar",
   "position": [
    -5,
    0,
    -3.5
   ],
   "components": [
    {
     "type": "Model",
     "model": "Models/Items/UpgradeAltar"
    },
    {
     "type": "BoxCollider",
     "size": [
      1.5,
      2.2,
      1.5
     ],
     "center": [
      0,
      1.1,
      0
     ]
    },
    {
     "type": "GameElementAgent",
     "m_config": "BattleConfig/GameElement/Store_Upgrade"
    }
   ]
  },
  {
   "name": "ValkyrieStatue",
   "template": "Story/ValkyrieStatue",
   "position": [
    -6.8,
    0,
    -9.4
   ],
   "rotation": [
    0,
    30,
    0
   ]
  },
  {
   "name": "StatueVolume",
   "position": [
    -3.2,
    0,
    -6.0
   ],
   "components": [
    {
     "type": "BoxCollider",
     "isTrigger": true,
     "center": [
      0,
      1,
      0
     ],
     "size": [
      3,
      2,
      3
     ]
    },
    {
     "type": "StoryAgent",
     "storyKeywordList": [
      "GameStory_SeeStatue"
     ],
     "eventKeyword": "StatueVolume",
     "forcesTransform": {
      "$ref": "StatueVolume/Focus"
     },
     "mCollider": {
      "$ref": "StatueVolume"
     }
    }
   ],
   "children": [
    {
     "name": "Focus",
     "position": [
      -3.6,
      1.8,
      -3.4
     ]
    }
   ]
  },
  {
   "name": "MapStone",
   "position": [
    -3.6,
    0,
    5.2
   ],
   "children": [
    {
     "name": "Body",
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": {
        "shape": "box",
        "size": [
         1.0,
         1.3,
         0.5
        ],
        "offset": [
         0,
         0.65,
         0
        ],
        "color": "#6a6478"
       },
       "material": "Models/Materials/Stone"
      },
      {
       "type": "BoxCollider",
       "size": [
        1.0,
        1.3,
        0.5
       ],
       "center": [
        0,
        0.65,
        0
       ]
      }
     ]
    },
    {
     "name": "Rune",
     "position": [
      0,
      0.85,
      0.27
     ],
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": {
        "shape": "box",
        "size": [
         0.5,
         0.5,
         0.02
        ],
        "offset": [
         0,
         0,
         0
        ],
        "color": "#a080ffd0"
       },
       "material": "Material/DoorGlow",
       "castShadows": false
      }
     ]
    },
    {
     "name": "Trigger",
     "position": [
      0,
      1,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.2,
        2,
        1.8
       ],
       "isTrigger": true
      },
      {
       "type": "MapPickerStone"
      }
     ]
    },
    {
     "name": "Sign",
     "position": [
      0,
      2.0,
      0
     ]
    },
    {
     "name": "Prompt",
     "position": [
      0,
      1,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        4,
        2,
        4
       ],
       "isTrigger": true
      },
      {
       "type": "ExitPrompt",
       "textKey": "Label_ChooseMap",
       "anchor": {
        "$ref": "MapStone/Sign"
       }
      }
     ]
    }
   ]
  },
  {
   "name": "FirstBattlePortal",
   "position": [
    3.6,
    0,
    5.2
   ],
   "components": [
    {
     "type": "BoxCollider",
     "size": [
      1.0,
      2.0,
      0.5
     ],
     "center": [
      0,
      1.0,
      0
     ]
    },
    {
     "type": "GameElementAgent",
     "m_config": "BattleConfig/GameElement/StartPortal"
    }
   ],
   "children": [
    {
     "name": "Body",
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": {
        "shape": "box",
        "size": [
         1.0,
         2.0,
         0.5
        ],
        "offset": [
         0,
         1.0,
         0
        ],
        "color": "#6a6478"
       },
       "material": "Models/Materials/Stone"
      }
     ]
    },
    {
     "name": "Rune",
     "position": [
      0,
      1.3,
      0.27
     ],
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": {
        "shape": "box",
        "size": [
         0.5,
         0.5,
         0.02
        ],
        "offset": [
         0,
         0,
         0
        ],
        "color": "#ffb040d0"
       },
       "material": "Material/DoorGlow",
       "castShadows": false
      }
     ]
    },
    {
     "name": "Sign",
     "position": [
      0,
      2.7,
      0
     ]
    },
    {
     "name": "Prompt",
     "position": [
      0,
      1,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        4,
        2,
        4
       ],
       "isTrigger": true
      },
      {
       "type": "ExitPrompt",
       "textKey": "MapName_FirstBattle",
       "anchor": {
        "$ref": "FirstBattlePortal/Sign"
       }
      }
     ]
    }
   ]
  },
  {
   "name": "MapPicker",
   "template": "uiprefab_root/Rougelike_UI_BattleMap",
   "active": false
  },
  {
   "name": "BakedLighting",
   "components": [
    {
     "type": "PrefabLightmapData",
     "m_AmbientColor": [
      0.5,
      0.48,
      0.46,
      1
     ],
     "m_AmbientIntensity": 1,
     "m_Lightmaps": [
      "Textures/Lightmaps/PlayerRoom"
     ],
     "m_RendererInfo": [
      {
       "renderer": {
        "$ref": "Room/PlayerRoom"
       },
       "lightmapIndex": 0,
       "lightmapOffsetScale": [1, 1, 0, 0]
      }
     ],
     "m_FogInfo": {
      "fogEnable": true,
      "fogColor": [
       0.12,
       0.1,
       0.09,
       1
      ],
      "fogMode": "Linear",
      "fogStartDistance": 18,
      "fogEndDistance": 40
     }
    }
   ]
  }
 ]
}
