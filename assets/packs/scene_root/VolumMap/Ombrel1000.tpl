{
 "name": "Ombrel1000",
 "children": [
  {
   "name": "Ground",
   "components": [
    {
     "type": "Model",
     "model": "Models/Dungeon/Ombrel1000"
    },
    {
     "type": "BoxCollider",
     "size": [
      20.0,
      1,
      20.0
     ],
     "center": [
      10.0,
      -0.5,
      10.0
     ]
    }
   ],
   "children": [
    {
     "name": "Wall0",
     "position": [
      4.2,
      2.0,
      19.7
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        8.4,
        4.0,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Wall1",
     "position": [
      15.8,
      2.0,
      19.7
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        8.4,
        4.0,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Wall2",
     "position": [
      19.7,
      2.0,
      10.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        4.0,
        20.0
       ]
      }
     ]
    },
    {
     "name": "Wall3",
     "position": [
      10.0,
      2.0,
      0.3
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        20.0,
        4.0,
        0.6
       ]
      }
     ]
    },
    {
     "name": "Wall4",
     "position": [
      0.3,
      2.0,
      10.0
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.6,
        4.0,
        20.0
       ]
      }
     ]
    },
    {
     "name": "Pillar0",
     "position": [
      1.05,
      0.425,
      1.05
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.9,
        0.85,
        0.9
       ]
      }
     ]
    },
    {
     "name": "Pillar1",
     "position": [
      18.95,
      0.425,
      1.05
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.9,
        0.85,
        0.9
       ]
      }
     ]
    },
    {
     "name": "Pillar2",
     "position": [
      1.05,
      1.2,
      18.95
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.9,
        2.4,
        0.9
       ]
      }
     ]
    },
    {
     "name": "Pillar3",
     "position": [
      18.95,
      1.2,
      18.95
     ],
     "components": [
      {
       "type": "BoxCollider",
       "size": [
        0.9,
        2.4,
        0.9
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
      10.0,
      0,
      19.7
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
        3.2,
        4.0,
        0.6
       ],
       "center": [
        0,
        2.0,
        0
       ]
      },
      {
       "type": "OmbrelRoomDoor",
       "doorIndex": 0
      }
     ]
    }
   ]
  }
 ]
}
