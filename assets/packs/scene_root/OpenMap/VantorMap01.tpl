{
 "name": "VantorMap01",
 "components": [
  {
   "type": "VantorLikeGameMap",
   "mapBeginPosTrans": {
    "$ref": "BeginPos"
   }
  }
 ],
 "children": [
  {
   "name": "Ground",
   "components": [
    {
     "type": "Model",
     "model": "Models/OpenMap/Meadow"
    },
    {
     "type": "BoxCollider",
     "size": [
      48,
      1,
      48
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
     "name": "Fence0",
     "position": [
      0,
      0.6,
      23.6
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        48,
        1.2,
        0.8
       ]
      }
     ]
    },
    {
     "name": "Fence1",
     "position": [
      0,
      0.6,
      -23.6
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        48,
        1.2,
        0.8
       ]
      }
     ]
    },
    {
     "name": "Fence2",
     "position": [
      23.6,
      0.6,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.8,
        1.2,
        48
       ]
      }
     ]
    },
    {
     "name": "Fence3",
     "position": [
      -23.6,
      0.6,
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.8,
        1.2,
        48
       ]
      }
     ]
    },
    {
     "name": "Tree0",
     "position": [
      -17.02,
      1,
      -17.05
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree1",
     "position": [
      15.43,
      1,
      6.52
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree2",
     "position": [
      -14.02,
      1,
      -13.27
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree3",
     "position": [
      -19.06,
      1,
      8.86
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree4",
     "position": [
      -20.67,
      1,
      -1.52
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree5",
     "position": [
      8.88,
      1,
      -10.38
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree6",
     "position": [
      16.83,
      1,
      -8.61
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree7",
     "position": [
      -16.86,
      1,
      4.25
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree8",
     "position": [
      -18.32,
      1,
      13.22
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree9",
     "position": [
      20.72,
      1,
      -16.48
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree10",
     "position": [
      10.92,
      1,
      -2.18
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree11",
     "position": [
      -4.65,
      1,
      -4.14
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree12",
     "position": [
      -4.81,
      1,
      -0.56
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree13",
     "position": [
      9.12,
      1,
      16.4
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree14",
     "position": [
      7.06,
      1,
      15.07
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree15",
     "position": [
      17.5,
      1,
      -4.79
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree16",
     "position": [
      20.55,
      1,
      -20.73
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree17",
     "position": [
      -17.66,
      1,
      -8.29
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree18",
     "position": [
      -16.45,
      1,
      19.15
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree19",
     "position": [
      -10.04,
      1,
      18.95
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree20",
     "position": [
      -9.35,
      1,
      -5.08
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree21",
     "position": [
      -13.68,
      1,
      -4.85
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree22",
     "position": [
      -19.56,
      1,
      13.04
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree23",
     "position": [
      4.53,
      1,
      8.42
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree24",
     "position": [
      -17.03,
      1,
      -8.02
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Tree25",
     "position": [
      -15.33,
      1,
      12.25
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        2,
        0.6
       ]
      }
     ]
    }
   ]
  },
  {
   "name": "Rings",
   "components": [
    {
     "type": "Model",
     "model": "Models/OpenMap/PortalRings"
    }
   ]
  },
  {
   "name": "Sun",
   "rotation": [
    50,
    140,
    0
   ],
   "components": [
    {
     "type": "Light",
     "color": [
      1.0,
      0.95,
      0.82,
      1
     ],
     "intensity": 1.15,
     "shadows": true,
     "shadowStrength": 0.6,
     "shadowDistance": 40,
     "ambientColor": [
      0.5,
      0.55,
      0.6,
      1
     ]
    }
   ]
  },
  {
   "name": "BeginPos",
   "position": [
    0,
    0,
    -18
   ]
  },
  {
   "name": "CampWest",
   "position": [
    -10,
    0,
    6
   ],
   "components": [
    {
     "type": "VantorLikeGameMapElement_BattleArea",
     "distanceToLoad": 20,
     "distanceToShow": 10,
     "monsterConfigList": [
      "Avatar_Database/Avatars/Avatar_GoblinBrute",
      "Avatar_Database/Avatars/Avatar_GoblinSkirmisher"
     ],
     "posList": [
      {
       "$ref": "CampWest/Spot0"
      },
      {
       "$ref": "CampWest/Spot1"
      }
     ]
    }
   ],
   "children": [
    {
     "name": "Spot0",
     "position": [
      -1.5,
      0,
      0
     ]
    },
    {
     "name": "Spot1",
     "position": [
      1.5,
      0,
      0
     ]
    },
    {
     "name": "Mark",
     "position": [
      0,
      0,
      0
     ],
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": {
        "shape": "cylinder",
        "size": [
         3.2,
         0.08,
         3.2
        ],
        "offset": [
         0,
         0.06,
         0
        ],
        "color": "#ff604060",
        "segments": 16
       },
       "material": "Material/DoorGlow",
       "castShadows": false
      }
     ]
    }
   ]
  },
  {
   "name": "CampEast",
   "position": [
    10,
    0,
    6
   ],
   "components": [
    {
     "type": "VantorLikeGameMapElement_BattleArea",
     "distanceToLoad": 20,
     "distanceToShow": 10,
     "monsterConfigList": [
      "Avatar_Database/Avatars/Avatar_GoblinShaman"
     ],
     "posList": [
      {
       "$ref": "CampEast/Spot0"
      }
     ]
    }
   ],
   "children": [
    {
     "name": "Spot0",
     "position": [
      0,
      0,
      0
     ]
    },
    {
     "name": "Mark",
     "position": [
      0,
      0,
      0
     ],
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": {
        "shape": "cylinder",
        "size": [
         3.2,
         0.08,
         3.2
        ],
        "offset": [
         0,
         0.06,
         0
        ],
        "color": "#ff604060",
        "segments": 16
       },
       "material": "Material/DoorGlow",
       "castShadows": false
      }
     ]
    }
   ]
  },
  {
   "name": "PortalSouth",
   "position": [
    -14,
    0,
    -14
   ],
   "children": [
    {
     "name": "Glow",
     "position": [
      0,
      0,
      0
     ],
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
        "color": "#60d0ffc0",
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
       "type": "VantorLikeGameMapElement_Portal",
       "targetPos": {
        "$ref": "PortalNorth/Arrive"
       }
      }
     ]
    },
    {
     "name": "Arrive",
     "position": [
      0,
      0.2,
      -3
     ]
    }
   ]
  },
  {
   "name": "PortalNorth",
   "position": [
    14,
    0,
    14
   ],
   "children": [
    {
     "name": "Glow",
     "position": [
      0,
      0,
      0
     ],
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
        "color": "#60d0ffc0",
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
       "type": "VantorLikeGameMapElement_Portal",
       "targetPos": {
        "$ref": "PortalSouth/Arrive"
       }
      }
     ]
    },
    {
     "name": "Arrive",
     "position": [
      0,
      0.2,
      -3
     ]
    }
   ]
  },
  {
   "name": "TurretLeft",
   "position": [
    -5,
    0,
    14
   ],
   "rotation": [
    0,
    180,
    0
   ],
   "components": [
    {
     "type": "Model",
     "model": "Models/Items/Turret"
    },
    {
     "type": "BoxCollider",
     "size": [
      1.0,
      1.3,
      1.0
     ],
     "center": [
      0,
      0.65,
      0
     ]
    },
    {
     "type": "VantorLikeGameMapElement_Turret",
     "baseAttack": 4,
     "force": 8,
     "targetMagicBall": "BattleConfig/MagicBall/Turret_Bolt",
     "posOffset": [
      0,
      1,
      0.9
     ],
     "fireInterval": 3,
     "toughnessDispel": 5,
     "stiffLevel": 1,
     "ifAuto": false,
     "triggerDistance": 14
    }
   ]
  },
  {
   "name": "TurretRight",
   "position": [
    5,
    0,
    14
   ],
   "rotation": [
    0,
    180,
    0
   ],
   "components": [
    {
     "type": "Model",
     "model": "Models/Items/Turret"
    },
    {
     "type": "BoxCollider",
     "size": [
      1.0,
      1.3,
      1.0
     ],
     "center": [
      0,
      0.65,
      0
     ]
    },
    {
     "type": "VantorLikeGameMapElement_Turret",
     "baseAttack": 4,
     "force": 8,
     "targetMagicBall": "BattleConfig/MagicBall/Turret_Bolt",
     "posOffset": [
      0,
      1,
      0.9
     ],
     "fireInterval": 3,
     "toughnessDispel": 5,
     "stiffLevel": 1,
     "ifAuto": false,
     "triggerDistance": 14
    }
   ]
  },
  {
   "name": "WayHome",
   "position": [
    0,
    0,
    -21.5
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
         2.4,
         2.6,
         0.06
        ],
        "offset": [
         0,
         1.3,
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
      0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        2.4,
        2.4,
        0.8
       ],
       "isTrigger": true
      },
      {
       "type": "VantorLikeGameExit"
      }
     ]
    },
    {
     "name": "Sign",
     "position": [
      0,
      3.2,
      0
     ]
    },
    {
     "name": "Prompt",
     "position": [
      0,
      1,
      1.5
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        4,
        2,
        3
       ],
       "isTrigger": true
      },
      {
       "type": "ExitPrompt",
       "textKey": "Label_BackHome",
       "anchor": {
        "$ref": "WayHome/Sign"
       }
      }
     ]
    }
   ]
  }
 ]
}
