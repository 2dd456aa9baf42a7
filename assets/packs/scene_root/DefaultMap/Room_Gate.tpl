{
 "name": "Room_Gate",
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
    "Doors/Door2",
    "Doors/Door3"
   ]
  }
 ],
 "children": [
  {
   "name": "Ground",
   "components": [
    {
     "type": "Model",
     "model": "Models/Rooms/Room_Gate"
    }
   ],
   "children": [
    {
     "name": "Block0",
     "position": [
      -6.2,
      0.45,
      -4.5
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.9,
        0.9,
        0.9
       ]
      }
     ]
    },
    {
     "name": "Block1",
     "position": [
      -5.1,
      0.45,
      -5.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.9,
        0.9,
        0.9
       ]
      }
     ]
    },
    {
     "name": "Block2",
     "position": [
      6,
      0.725,
      -4.5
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
      6.3,
      1,
      1.2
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
     "name": "Block4",
     "position": [
      0.0,
      -0.5,
      0.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        20.0,
        1,
        18.0
       ]
      }
     ]
    },
    {
     "name": "Block5",
     "position": [
      -7.0,
      2,
      7.2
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
      -5.0,
      2,
      7.2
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
      -1.0,
      2,
      7.2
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
      1.0,
      2,
      7.2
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
      5.0,
      2,
      7.2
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
     "name": "Block10",
     "position": [
      7.0,
      2,
      7.2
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
      -8.2,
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
     "name": "Block12",
     "position": [
      8.2,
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
     "name": "Block13",
     "position": [
      -8.2,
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
     "name": "Block14",
     "position": [
      8.2,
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
     "name": "Block15",
     "position": [
      -8.2,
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
     "name": "Block16",
     "position": [
      8.2,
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
     "name": "Block17",
     "position": [
      -8.2,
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
     "name": "Block18",
     "position": [
      8.2,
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
     "name": "Block19",
     "position": [
      -7.0,
      2,
      -7.2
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
      -8.2,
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
     "name": "Block21",
     "position": [
      -5.0,
      2,
      -7.2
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
      -3.0,
      2,
      -7.2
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
      -1.0,
      2,
      -7.2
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
     "name": "Block24",
     "position": [
      1.0,
      2,
      -7.2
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
      3.0,
      2,
      -7.2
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
      5.0,
      2,
      -7.2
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
      7.0,
      2,
      -7.2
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
      8.2,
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
     "name": "Block29",
     "position": [
      8.2,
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
     "name": "Block30",
     "position": [
      -8.2,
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
      -3.0,
      0,
      5.7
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
      3.0,
      0,
      5.7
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
      6.3,
      0,
      6.0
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
     "name": "Door3",
     "position": [
      -6.3,
      0,
      6.0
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
       -3.75
      ],
      "size": [
       10,
       1,
       4.5
      ]
     },
     "perfectMonsterCount": 3
    }
   ]
  },
  {
   "name": "BakedLighting",
   "components": [
    {
     "type": "PrefabLightmapData",
     "m_AmbientColor": [
      0.46,
      0.52,
      0.48,
      1
     ],
     "m_AmbientIntensity": 1,
     "m_Lightmaps": [
      "Textures/Lightmaps/Room_Gate"
     ],
     "m_RendererInfo": [
      {
       "renderer": {
        "$ref": "Ground/Room_Gate"
       },
       "lightmapIndex": 0,
       "lightmapOffsetScale": [1, 1, 0, 0]
      }
     ],
     "m_FogInfo": {
      "fogEnable": true,
      "fogColor": [
       0.52,
       0.6,
       0.54,
       1
      ],
      "fogMode": "Linear",
      "fogStartDistance": 18,
      "fogEndDistance": 52
     }
    }
   ]
  }
 ]
}