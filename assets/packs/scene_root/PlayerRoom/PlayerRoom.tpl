{
 "name": "PlayerRoom",
 "position": [
  0,
  0,
  0
 ],
 "children": [
  {
   "name": "Room",
   "components": [
    {
     "type": "Model",
     "model": "Models/Dungeon/OmbrelHome"
    },
    {
     "type": "BoxCollider",
     "size": [
      14,
      1,
      14
     ],
     "center": [
      0,
      -0.5,
      0
     ]
    }
   ],
   "children": [
    {
     "name": "Wall0",
     "position": [
      0,
      1.5,
      -7.3
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        14.6,
        3,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Wall1",
     "position": [
      0,
      1.5,
      7.3
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        14.6,
        3,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Wall2",
     "position": [
      -7.3,
      1.5,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        3,
        14.6
       ]
      }
     ]
    },
    {
     "name": "Wall3",
     "position": [
      7.3,
      1.5,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        3,
        14.6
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
      0.9,
      0.88,
      1.0,
      1
     ],
     "intensity": 1.0,
     "shadows": true,
     "shadowStrength": 0.6,
     "shadowDistance": 30,
     "ambientColor": [
      0.42,
      0.42,
      0.5,
      1
     ]
    }
   ]
  },
  {
   "name": "DungeonPortal",
   "position": [
    0,
    0,
    -4
   ],
   "children": [
    {
     "name": "Glow",
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": {
        "shape": "cylinder",
        "size": [
         2.4,
         0.08,
         2.4
        ],
        "offset": [
         0,
         0.06,
         0
        ],
        "color": "#9060ffc0",
        "segments": 16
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
        1.8,
        2,
        1.8
       ],
       "isTrigger": true
      },
      {
       "type": "OmbrelDungeonPortal",
       "action": 0
      }
     ]
    },
    {
     "name": "Sign",
     "position": [
      0,
      2.6,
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
        5,
        2,
        5
       ],
       "isTrigger": true
      },
      {
       "type": "ExitPrompt",
       "textKey": "MapName_GridDungeon",
       "anchor": {
        "$ref": "DungeonPortal/Sign"
       }
      }
     ]
    }
   ]
  },
  {
   "name": "WayBack",
   "position": [
    0,
    0,
    6.6
   ],
   "children": [
    {
     "name": "Veil",
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": {
        "shape": "box",
        "size": [
         2.1,
         2.9,
         0.06
        ],
        "offset": [
         0,
         1.45,
         0
        ],
        "color": "#d0d0d070"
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
      1.2,
      -0.4
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2,
        2.4,
        0.6
       ],
       "isTrigger": true
      },
      {
       "type": "OmbrelDungeonPortal",
       "action": 1
      }
     ]
    },
    {
     "name": "Sign",
     "position": [
      0,
      3.9,
      0
     ]
    },
    {
     "name": "Prompt",
     "position": [
      0,
      1,
      -2
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        4,
        2,
        3.4
       ],
       "isTrigger": true
      },
      {
       "type": "ExitPrompt",
       "textKey": "Label_BackHome",
       "anchor": {
        "$ref": "WayBack/Sign"
       }
      }
     ]
    }
   ]
  }
 ]
}
