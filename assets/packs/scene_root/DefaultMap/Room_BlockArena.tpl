{
 "name": "Room_BlockArena",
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
     "type": "MeshRenderer",
     "mesh": [
      {
       "shape": "box",
       "size": [
        22,
        1,
        26
       ],
       "offset": [
        0,
        -0.5,
        -2
       ],
       "color": "#8c7f6a"
      },
      {
       "shape": "box",
       "size": [
        4,
        0.06,
        22
       ],
       "offset": [
        -1,
        0.0,
        0
       ],
       "color": "#7a6e5b"
      },
      {
       "shape": "box",
       "size": [
        22,
        0.06,
        4
       ],
       "offset": [
        0,
        0.0,
        9
       ],
       "color": "#7a6e5b"
      },
      {
       "shape": "box",
       "size": [
        22.4,
        0.8,
        0.4
       ],
       "offset": [
        0,
        0.4,
        -11.2
       ],
       "color": "#6b645c"
      },
      {
       "shape": "box",
       "size": [
        22.5,
        0.12,
        0.5
       ],
       "offset": [
        0,
        0.86,
        -11.2
       ],
       "color": "#7f8d5e"
      }
     ],
     "material": "Material/VoxelBlock",
     "castShadows": false
    },
    {
     "type": "BoxBorderCreater",
     "xLength": 22,
     "yLength": 6,
     "zLength": 22,
     "borderWidth": 3
    }
   ]
  },
  {
   "name": "BlockField",
   "position": [
    -11,
    -1,
    -15
   ],
   "components": [
    {
     "type": "VolumRandomMap",
     "moveableWidth": 24,
     "moveableHeigh": 28,
     "maxWidth": 40,
     "maxHeigh": 40,
     "blockLength": 2,
     "maxHeighCount": 0,
     "m_mat": "Material/VoxelBlock",
     "m_mesh": {
      "name": "StoneBlock",
      "shapes": [
       {
        "shape": "box",
        "size": [
         1,
         0.84,
         1
        ],
        "offset": [
         0,
         -0.08,
         0
        ],
        "color": "#6b645c"
       },
       {
        "shape": "box",
        "size": [
         0.98,
         0.16,
         0.98
        ],
        "offset": [
         0,
         0.42,
         0
        ],
        "color": "#7f8d5e"
       }
      ]
     },
     "seedPic": "Textures/Noise/BlockFieldNoise",
     "_NoiseInfo": [
      0.5,
      0.35,
      1,
      1
     ],
     "_NoiseMap_ST": [
      0.05,
      0.05,
      1,
      1
     ],
     "blockMapState": [
      1,
      0,
      0,
      0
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
      -1.0,
      0,
      8.7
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
       ],
       "children": [
        {
         "name": "PostL",
         "position": [
          -1.35,
          1.55,
          0
         ],
         "components": [
          {
           "type": "BoxCollider",
           "size": [
            0.55,
            3.1,
            0.8
           ]
          }
         ]
        },
        {
         "name": "PostR",
         "position": [
          1.35,
          1.55,
          0
         ],
         "components": [
          {
           "type": "BoxCollider",
           "size": [
            0.55,
            3.1,
            0.8
           ]
          }
         ]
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
       "name": "PillarL",
       "position": [
        -1.35,
        1.55,
        1.5
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.55,
          3.1,
          0.8
         ]
        }
       ]
      },
      {
       "name": "PillarR",
       "position": [
        1.35,
        1.55,
        1.5
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          0.55,
          3.1,
          0.8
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
      8.3,
      0,
      9.0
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
       ],
       "children": [
        {
         "name": "PostL",
         "position": [
          -1.35,
          1.55,
          0
         ],
         "components": [
          {
           "type": "BoxCollider",
           "size": [
            0.55,
            3.1,
            0.8
           ]
          }
         ]
        },
        {
         "name": "PostR",
         "position": [
          1.35,
          1.55,
          0
         ],
         "components": [
          {
           "type": "BoxCollider",
           "size": [
            0.55,
            3.1,
            0.8
           ]
          }
         ]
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
        1.8
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          3.4,
          3,
          1.8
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
      -8.3,
      0,
      9.0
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
       ],
       "children": [
        {
         "name": "PostL",
         "position": [
          -1.35,
          1.55,
          0
         ],
         "components": [
          {
           "type": "BoxCollider",
           "size": [
            0.55,
            3.1,
            0.8
           ]
          }
         ]
        },
        {
         "name": "PostR",
         "position": [
          1.35,
          1.55,
          0
         ],
         "components": [
          {
           "type": "BoxCollider",
           "size": [
            0.55,
            3.1,
            0.8
           ]
          }
         ]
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
        1.8
       ],
       "components": [
        {
         "type": "BoxCollider",
         "size": [
          3.4,
          3,
          1.8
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
       -2.25
      ],
      "size": [
       12,
       1,
       7.5
      ]
     },
     "perfectMonsterCount": 3
    }
   ]
  }
 ]
}