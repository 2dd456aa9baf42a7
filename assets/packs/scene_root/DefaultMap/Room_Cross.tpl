{
 "name": "Room_Cross",
 "components": [
  {
   "type": "RougeLikeRoom",
   "m_type": 1,
   "cameraEularangleRange": [
    -0.2,
    0.2
   ],
   "alleywayList": [
    "Doors/Door0",
    "Doors/Door1",
    "Doors/Door2"
   ]
  }
 ],
 "children": [
  {
   "name": "Ground",
   "components": [
    {
     "type": "Model",
     "model": "Models/Rooms/Room_Cross"
    }
   ],
   "children": [
    {
     "name": "Block0",
     "position": [
      0,
      0.985,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.0,
        1.97,
        2.0
       ]
      }
     ]
    },
    {
     "name": "Block1",
     "position": [
      -2.6,
      0.725,
      2.6
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.8,
        1.45,
        0.8
       ]
      }
     ]
    },
    {
     "name": "Block2",
     "position": [
      2.6,
      0.725,
      2.6
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.8,
        1.45,
        0.8
       ]
      }
     ]
    },
    {
     "name": "Block3",
     "position": [
      -2.6,
      0.725,
      -2.6
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.8,
        1.45,
        0.8
       ]
      }
     ]
    },
    {
     "name": "Block4",
     "position": [
      2.6,
      0.725,
      -2.6
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.8,
        1.45,
        0.8
       ]
      }
     ]
    },
    {
     "name": "Block5",
     "position": [
      -7.4,
      1,
      3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.9,
        2,
        0.9
       ]
      }
     ]
    },
    {
     "name": "Block6",
     "position": [
      7.2,
      1,
      -3.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.9,
        2,
        0.9
       ]
      }
     ]
    },
    {
     "name": "Block7",
     "position": [
      0.0,
      -0.5,
      0.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        22.0,
        1,
        22.0
       ]
      }
     ]
    },
    {
     "name": "Block8",
     "position": [
      -2.0,
      2,
      9.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block9",
     "position": [
      -3.2,
      2,
      8.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block10",
     "position": [
      2.0,
      2,
      9.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block11",
     "position": [
      3.2,
      2,
      8.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block12",
     "position": [
      -3.2,
      2,
      6.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block13",
     "position": [
      3.2,
      2,
      6.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block14",
     "position": [
      -3.2,
      2,
      4.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block15",
     "position": [
      3.2,
      2,
      4.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block16",
     "position": [
      -8.0,
      2,
      3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block17",
     "position": [
      -6.0,
      2,
      3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block18",
     "position": [
      -4.0,
      2,
      3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block19",
     "position": [
      4.0,
      2,
      3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block20",
     "position": [
      6.0,
      2,
      3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block21",
     "position": [
      8.0,
      2,
      3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block22",
     "position": [
      -8.0,
      2,
      -3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block23",
     "position": [
      -9.2,
      2,
      -2.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block24",
     "position": [
      -6.0,
      2,
      -3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block25",
     "position": [
      -4.0,
      2,
      -3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block26",
     "position": [
      4.0,
      2,
      -3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block27",
     "position": [
      6.0,
      2,
      -3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block28",
     "position": [
      8.0,
      2,
      -3.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block29",
     "position": [
      9.2,
      2,
      -2.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block30",
     "position": [
      -3.2,
      2,
      -4.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block31",
     "position": [
      3.2,
      2,
      -4.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block32",
     "position": [
      -3.2,
      2,
      -6.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block33",
     "position": [
      3.2,
      2,
      -6.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block34",
     "position": [
      -2.0,
      2,
      -9.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block35",
     "position": [
      -3.2,
      2,
      -8.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block36",
     "position": [
      0.0,
      2,
      -9.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block37",
     "position": [
      2.0,
      2,
      -9.2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        4,
        0.5
       ]
      }
     ]
    },
    {
     "name": "Block38",
     "position": [
      3.2,
      2,
      -8.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block39",
     "position": [
      9.2,
      2,
      -0.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    },
    {
     "name": "Block40",
     "position": [
      -9.2,
      2,
      -0.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.5,
        4,
        2.4
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "Doors",
   "children": [
    {
     "name": "Door0",
     "position": [
      0.0,
      0,
      7.7
     ],
     "rotation": [
      0,
      0,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.2,
        3,
        1.0
       ],
       "center": [
        0,
        1.5,
        1.3
       ],
       "isTrigger": true
      },
      {
       "type": "RougeRoomElement_Pass",
       "m_MeshRenderer": "Sign"
      }
     ],
     "children": [
      {
       "name": "Frame",
       "position": [
        0,
        0,
        1.5
       ],
       "components": [
        {
         "type": "Model",
         "model": "Models/Rooms/DoorArch"
        }
       ]
      },
      {
       "name": "Sign",
       "position": [
        -0.55,
        1.95,
        1.18
       ],
       "scale": 1.1,
       "components": [
        {
         "type": "MeshRenderer",
         "mesh": {
          "shape": "box",
          "size": [
           1,
           1,
           0.03
          ],
          "offset": [
           0.5,
           0.5,
           0
          ]
         },
         "material": "Material/DoorSign",
         "castShadows": false
        }
       ]
      },
      {
       "name": "Bar",
       "position": [
        0,
        1.5,
        2.5
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          2.8,
          3,
          0.4
         ]
        }
       ]
      },
      {
       "name": "PostL",
       "position": [
        -1.3,
        1.5,
        1.55
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.4,
          3.0,
          0.6
         ]
        }
       ]
      },
      {
       "name": "PostR",
       "position": [
        1.3,
        1.5,
        1.55
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.4,
          3.0,
          0.6
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "Door1",
     "position": [
      7.3,
      0,
      2.0
     ],
     "rotation": [
      0,
      90,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.2,
        3,
        1.0
       ],
       "center": [
        0,
        1.5,
        0.4
       ],
       "isTrigger": true
      },
      {
       "type": "RougeRoomElement_Pass",
       "m_MeshRenderer": "Sign"
      }
     ],
     "children": [
      {
       "name": "Frame",
       "position": [
        0,
        0,
        1.9
       ],
       "components": [
        {
         "type": "Model",
         "model": "Models/Rooms/DoorArch"
        }
       ]
      },
      {
       "name": "Sign",
       "position": [
        -0.55,
        1.95,
        1.58
       ],
       "scale": 1.1,
       "components": [
        {
         "type": "MeshRenderer",
         "mesh": {
          "shape": "box",
          "size": [
           1,
           1,
           0.03
          ],
          "offset": [
           0.5,
           0.5,
           0
          ]
         },
         "material": "Material/DoorSign",
         "castShadows": false
        }
       ]
      },
      {
       "name": "Bar",
       "position": [
        0,
        1.5,
        1.1
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          2.8,
          3,
          0.4
         ]
        }
       ]
      },
      {
       "name": "PostL",
       "position": [
        -1.3,
        1.5,
        1.55
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.4,
          3.0,
          0.6
         ]
        }
       ]
      },
      {
       "name": "PostR",
       "position": [
        1.3,
        1.5,
        1.55
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.4,
          3.0,
          0.6
         ]
        }
       ]
      }
     ]
    },
    {
     "name": "Door2",
     "position": [
      -7.3,
      0,
      2.0
     ],
     "rotation": [
      0,
      -90,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.2,
        3,
        1.0
       ],
       "center": [
        0,
        1.5,
        0.4
       ],
       "isTrigger": true
      },
      {
       "type": "RougeRoomElement_Pass",
       "m_MeshRenderer": "Sign"
      }
     ],
     "children": [
      {
       "name": "Frame",
       "position": [
        0,
        0,
        1.9
       ],
       "components": [
        {
         "type": "Model",
         "model": "Models/Rooms/DoorArch"
        }
       ]
      },
      {
       "name": "Sign",
       "position": [
        -0.55,
        1.95,
        1.58
       ],
       "scale": 1.1,
       "components": [
        {
         "type": "MeshRenderer",
         "mesh": {
          "shape": "box",
          "size": [
           1,
           1,
           0.03
          ],
          "offset": [
           0.5,
           0.5,
           0
          ]
         },
         "material": "Material/DoorSign",
         "castShadows": false
        }
       ]
      },
      {
       "name": "Bar",
       "position": [
        0,
        1.5,
        1.1
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          2.8,
          3,
          0.4
         ]
        }
       ]
      },
      {
       "name": "PostL",
       "position": [
        -1.3,
        1.5,
        1.55
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.4,
          3.0,
          0.6
         ]
        }
       ]
      },
      {
       "name": "PostR",
       "position": [
        1.3,
        1.5,
        1.55
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.4,
          3.0,
          0.6
         ]
        }
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "MonsterGroup",
   "components": [
    {
     "type": "RougeRoomElement_MonsterGroup",
     "m_bounds": {
      "center": [
       0,
       0,
       -4.75
      ],
      "size": [
       5,
       1,
       4.5
      ]
     },
     "perfectMonsterCount": 3
    }
   ]
  },
  {
   "name": "Crate_0",
   "position": [
    1.9,
    0,
    6.4
   ],
   "components": [
    {
     "type": "GameElementSpawnPoint",
     "m_config": "BattleConfig/GameElement/Prop_Crate"
    }
   ],
   "rotation": [
    0,
    10,
    0
   ]
  },
  {
   "name": "Crate_1",
   "position": [
    -1.9,
    0,
    -6.6
   ],
   "components": [
    {
     "type": "GameElementSpawnPoint",
     "m_config": "BattleConfig/GameElement/Prop_Crate"
    }
   ],
   "rotation": [
    0,
    -25,
    0
   ]
  },
  {
   "name": "Barrel_0",
   "position": [
    6.6,
    0,
    -1.9
   ],
   "components": [
    {
     "type": "GameElementSpawnPoint",
     "m_config": "BattleConfig/GameElement/Prop_HealBarrel"
    }
   ]
  },
  {
   "name": "BakedLighting",
   "components": [
    {
     "type": "PrefabLightmapData",
     "m_AmbientColor": [
      0.44,
      0.5,
      0.45,
      1
     ],
     "m_AmbientIntensity": 1,
     "m_Lightmaps": [
      "Textures/Lightmaps/Room_Cross"
     ],
     "m_RendererInfo": [
      {
       "renderer": {
        "$ref": "Ground/Room_Cross"
       },
       "lightmapIndex": 0,
       "lightmapOffsetScale": [1, 1, 0, 0]
      }
     ],
     "m_FogInfo": {
      "fogEnable": true,
      "fogColor": [
       0.5,
       0.58,
       0.5,
       1
      ],
      "fogMode": "Linear",
      "fogStartDistance": 16,
      "fogEndDistance": 48
     }
    }
   ]
  }
 ]
}