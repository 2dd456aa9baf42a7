{
 "name": "Room_Spring",
 "components": [
  {
   "type": "RougeLikeRoom",
   "m_type": 3,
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
     "model": "Models/Rooms/Room_Spring"
    }
   ],
   "children": [
    {
     "name": "Block0",
     "position": [
      -3.0,
      1,
      -0.5
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        3.6,
        2,
        3.6
       ]
      }
     ]
    },
    {
     "name": "Block1",
     "position": [
      -4.8,
      1,
      -3.6
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.8,
        2,
        0.8
       ]
      }
     ]
    },
    {
     "name": "Block2",
     "position": [
      4.5,
      0.725,
      -3.6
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
      0.0,
      -0.5,
      0.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        16.0,
        1,
        14.0
       ]
      }
     ]
    },
    {
     "name": "Block4",
     "position": [
      -5.0,
      2,
      5.2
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
     "name": "Block5",
     "position": [
      -3.0,
      2,
      5.2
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
     "name": "Block6",
     "position": [
      -1.0,
      2,
      5.2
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
     "name": "Block7",
     "position": [
      3.0,
      2,
      5.2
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
     "name": "Block8",
     "position": [
      5.0,
      2,
      5.2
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
      -6.2,
      2,
      2.0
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
      6.2,
      2,
      2.0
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
     "name": "Block11",
     "position": [
      -6.2,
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
     "name": "Block12",
     "position": [
      6.2,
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
     "name": "Block13",
     "position": [
      -5.0,
      2,
      -5.2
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
     "name": "Block14",
     "position": [
      -6.2,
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
     "name": "Block15",
     "position": [
      -3.0,
      2,
      -5.2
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
     "name": "Block16",
     "position": [
      -1.0,
      2,
      -5.2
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
      1.0,
      2,
      -5.2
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
      3.0,
      2,
      -5.2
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
      5.0,
      2,
      -5.2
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
      6.2,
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
     "name": "Block21",
     "position": [
      -6.2,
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
     "name": "Block22",
     "position": [
      6.2,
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
      -4.3,
      0,
      4.0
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
    },
    {
     "name": "Door1",
     "position": [
      1.0,
      0,
      3.7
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
     "name": "Door2",
     "position": [
      4.3,
      0,
      4.0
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
    }
   ]
  },
  {
   "name": "SpringZone",
   "position": [
    -2.5,
    0,
    2.0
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
      5.2,
      2,
      5.2
     ]
    },
    {
     "type": "RougeRoomElement_Effect",
     "triggerType": 1,
     "uintTriggerMaxCount": 1,
     "buffList": [
      "BattleConfig/BuffEffect/Heal_Spring"
     ]
    }
   ]
  },
  {
   "name": "BakedLighting",
   "components": [
    {
     "type": "PrefabLightmapData",
     "m_AmbientColor": [
      0.5,
      0.58,
      0.6,
      1
     ],
     "m_AmbientIntensity": 1,
     "m_Lightmaps": [
      "Textures/Lightmaps/Room_Spring"
     ],
     "m_RendererInfo": [
      {
       "renderer": {
        "$ref": "Ground/Room_Spring"
       },
       "lightmapIndex": 0,
       "lightmapOffsetScale": [1, 1, 0, 0]
      }
     ],
     "m_FogInfo": {
      "fogEnable": true,
      "fogColor": [
       0.6,
       0.7,
       0.72,
       1
      ],
      "fogMode": "Linear",
      "fogStartDistance": 20,
      "fogEndDistance": 56
     }
    }
   ]
  },
  {
   "name": "SpringProbe",
   "position": [
    0,
    1.2,
    0
   ],
   "components": [
    {
     "type": "ReflectionProbe",
     "resolution": 32,
     "farClip": 40
    },
    {
     "type": "RuntimeIrradianceCubemap"
    }
   ]
  }
 ]
}
