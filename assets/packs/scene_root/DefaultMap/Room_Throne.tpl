{
 "name": "Room_Throne",
 "components": [
  {
   "type": "RougeLikeRoom",
   "m_type": 0,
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
     "model": "Models/Rooms/Room_Throne"
    }
   ],
   "children": [
    {
     "name": "Block0",
     "position": [
      -8,
      0.65,
      8
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        1.0,
        1.3,
        1.0
       ]
      }
     ]
    },
    {
     "name": "Block1",
     "position": [
      8,
      0.65,
      8
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        1.0,
        1.3,
        1.0
       ]
      }
     ]
    },
    {
     "name": "Block2",
     "position": [
      -8,
      0.65,
      -8
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        1.0,
        1.3,
        1.0
       ]
      }
     ]
    },
    {
     "name": "Block3",
     "position": [
      8,
      0.65,
      -8
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        1.0,
        1.3,
        1.0
       ]
      }
     ]
    },
    {
     "name": "Block4",
     "position": [
      -4,
      0.725,
      9.5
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
      4,
      0.725,
      9.5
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
     "name": "Block6",
     "position": [
      -9.5,
      0.725,
      4.5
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
     "name": "Block7",
     "position": [
      9.5,
      0.725,
      4.5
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
     "name": "Block8",
     "position": [
      0.0,
      -0.5,
      0.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        28.0,
        1,
        28.0
       ]
      }
     ]
    },
    {
     "name": "Block9",
     "position": [
      -7.0,
      2,
      12.2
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
      -8.2,
      2,
      11.0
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
      -5.0,
      2,
      12.2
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
     "name": "Block12",
     "position": [
      -1.0,
      2,
      12.2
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
     "name": "Block13",
     "position": [
      1.0,
      2,
      12.2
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
      5.0,
      2,
      12.2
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
     "name": "Block15",
     "position": [
      7.0,
      2,
      12.2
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
      8.2,
      2,
      11.0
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
      -9.0,
      2,
      10.2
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
      -10.2,
      2,
      9.0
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
      9.0,
      2,
      10.2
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
      10.2,
      2,
      9.0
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
      -11.0,
      2,
      8.2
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
      11.0,
      2,
      8.2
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
      -12.2,
      2,
      5.0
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
      12.2,
      2,
      5.0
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
     "name": "Block25",
     "position": [
      -12.2,
      2,
      3.0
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
     "name": "Block26",
     "position": [
      12.2,
      2,
      3.0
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
     "name": "Block27",
     "position": [
      -12.2,
      2,
      -1.0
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
     "name": "Block28",
     "position": [
      12.2,
      2,
      -1.0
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
      -12.2,
      2,
      -3.0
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
      12.2,
      2,
      -3.0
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
      -12.2,
      2,
      -5.0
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
      12.2,
      2,
      -5.0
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
      -11.0,
      2,
      -8.2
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
     "name": "Block34",
     "position": [
      -12.2,
      2,
      -7.0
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
     "name": "Block35",
     "position": [
      11.0,
      2,
      -8.2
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
     "name": "Block36",
     "position": [
      12.2,
      2,
      -7.0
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
     "name": "Block37",
     "position": [
      -9.0,
      2,
      -10.2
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
      -10.2,
      2,
      -9.0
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
      9.0,
      2,
      -10.2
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
     "name": "Block40",
     "position": [
      10.2,
      2,
      -9.0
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
     "name": "Block41",
     "position": [
      -7.0,
      2,
      -12.2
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
     "name": "Block42",
     "position": [
      -8.2,
      2,
      -11.0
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
     "name": "Block43",
     "position": [
      -5.0,
      2,
      -12.2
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
     "name": "Block44",
     "position": [
      -3.0,
      2,
      -12.2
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
     "name": "Block45",
     "position": [
      -1.0,
      2,
      -12.2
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
     "name": "Block46",
     "position": [
      1.0,
      2,
      -12.2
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
     "name": "Block47",
     "position": [
      3.0,
      2,
      -12.2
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
     "name": "Block48",
     "position": [
      5.0,
      2,
      -12.2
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
     "name": "Block49",
     "position": [
      7.0,
      2,
      -12.2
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
     "name": "Block50",
     "position": [
      8.2,
      2,
      -11.0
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
     "name": "Block51",
     "position": [
      -12.2,
      2,
      1.0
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
     "name": "Block52",
     "position": [
      12.2,
      2,
      1.0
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
      -10.3,
      0,
      7.0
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
       "name": "DoorEffect",
       "active": false,
       "position": [
        0,
        0,
        1.9
       ],
       "components": [],
       "children": [
        {
         "name": "Portal",
         "template": "effect_root/Effect/Door_BossExit"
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
      -3.0,
      0,
      10.7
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
       "name": "DoorEffect",
       "active": false,
       "position": [
        0,
        0,
        1.5
       ],
       "components": [],
       "children": [
        {
         "name": "Portal",
         "template": "effect_root/Effect/Door_BossExit"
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
      3.0,
      0,
      10.7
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
       "name": "DoorEffect",
       "active": false,
       "position": [
        0,
        0,
        1.5
       ],
       "components": [],
       "children": [
        {
         "name": "Portal",
         "template": "effect_root/Effect/Door_BossExit"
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
      10.3,
      0,
      7.0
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
       "name": "DoorEffect",
       "active": false,
       "position": [
        0,
        0,
        1.9
       ],
       "components": [],
       "children": [
        {
         "name": "Portal",
         "template": "effect_root/Effect/Door_BossExit"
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
   "name": "BossGroup",
   "components": [
    {
     "type": "RougeRoomElement_BossGroup",
     "m_bounds": {
      "center": [
       0,
       0,
       2
      ],
      "size": [
       16,
       1,
       16
      ]
     },
     "runtimeMonsterPos": [
      "Spot0",
      "Spot1",
      "Spot2",
      "Spot3",
      "Spot4",
      "Spot5"
     ]
    }
   ],
   "children": [
    {
     "name": "Spot0",
     "position": [
      -5,
      0,
      -3
     ]
    },
    {
     "name": "Spot1",
     "position": [
      5,
      0,
      -3
     ]
    },
    {
     "name": "Spot2",
     "position": [
      -5,
      0,
      4
     ]
    },
    {
     "name": "Spot3",
     "position": [
      5,
      0,
      4
     ]
    },
    {
     "name": "Spot4",
     "position": [
      0,
      0,
      -6
     ]
    },
    {
     "name": "Spot5",
     "position": [
      0,
      0,
      6
     ]
    }
   ]
  },
  {
   "name": "Merchant",
   "position": [
    -10.6,
    0,
    -3
   ],
   "rotation": [
    0,
    90,
    0
   ],
   "components": [
    {
     "type": "Model",
     "model": "Models/Items/MerchantStand"
    },
    {
     "type": "BoxCollider",
     "size": [
      1.9,
      2.6,
      0.9
     ],
     "center": [
      0,
      1.3,
      0
     ]
    },
    {
     "type": "GameElementAgent",
     "m_config": "BattleConfig/GameElement/Store_Boss"
    }
   ]
  },
  {
   "name": "BakedLighting",
   "components": [
    {
     "type": "PrefabLightmapData",
     "m_AmbientColor": [
      0.4,
      0.36,
      0.4,
      1
     ],
     "m_AmbientIntensity": 1,
     "m_Lightmaps": [
      "Textures/Lightmaps/Room_Throne"
     ],
     "m_RendererInfo": [
      {
       "renderer": {
        "$ref": "Ground/Room_Throne"
       },
       "lightmapIndex": 0,
       "lightmapOffsetScale": [1, 1, 0, 0]
      }
     ],
     "m_FogInfo": {
      "fogEnable": true,
      "fogColor": [
       0.36,
       0.3,
       0.34,
       1
      ],
      "fogMode": "Linear",
      "fogStartDistance": 12,
      "fogEndDistance": 44
     }
    }
   ]
  },
  {
   "name": "MirrorFloor",
   "position": [
    0,
    0.012,
    0
   ],
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": {
      "shape": "box",
      "size": [
       8,
       0.02,
       8
      ]
     },
     "material": "Material/MirrorFloor",
     "castShadows": false
    },
    {
     "type": "CMirrorReflection",
     "mTextureSize": 512,
     "mReflectLayers": [
      0,
      8
     ]
    }
   ]
  }
 ]
}
