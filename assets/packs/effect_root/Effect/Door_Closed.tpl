{
 "name": "Door_Closed",
 "children": [
  {
   "name": "Bars",
   "position": [
    0,
    0,
    1.55
   ],
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": {
      "shape": "box",
      "size": [
       1.7,
       2.8,
       0.06
      ],
      "offset": [
       0,
       1.4,
       0
      ],
      "color": "#5a2a2aa0"
     },
     "material": "Material/DoorGlow",
     "castShadows": false
    },
    {
     "type": "BoxCollider",
     "size": [
      1.8,
      2.8,
      0.3
     ],
     "center": [
      0,
      1.4,
      0
     ]
    }
   ]
  },
  {
   "name": "Rails",
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": [
      {
       "shape": "box",
       "size": [
        0.12,
        2.8,
        0.12
       ],
       "offset": [
        -0.6,
        1.4,
        0.02
       ],
       "color": "#3a3430"
      },
      {
       "shape": "box",
       "size": [
        0.12,
        2.8,
        0.12
       ],
       "offset": [
        -0.3,
        1.4,
        0.02
       ],
       "color": "#3a3430"
      },
      {
       "shape": "box",
       "size": [
        0.12,
        2.8,
        0.12
       ],
       "offset": [
        0,
        1.4,
        0.02
       ],
       "color": "#3a3430"
      },
      {
       "shape": "box",
       "size": [
        0.12,
        2.8,
        0.12
       ],
       "offset": [
        0.3,
        1.4,
        0.02
       ],
       "color": "#3a3430"
      },
      {
       "shape": "box",
       "size": [
        0.12,
        2.8,
        0.12
       ],
       "offset": [
        0.6,
        1.4,
        0.02
       ],
       "color": "#3a3430"
      },
      {
       "shape": "box",
       "size": [
        1.8,
        0.14,
        0.14
       ],
       "offset": [
        0,
        0.5,
        0.02
       ],
       "color": "#3a3430"
      },
      {
       "shape": "box",
       "size": [
        1.8,
        0.14,
        0.14
       ],
       "offset": [
        0,
        1.6,
        0.02
       ],
       "color": "#3a3430"
      },
      {
       "shape": "box",
       "size": [
        1.8,
        0.14,
        0.14
       ],
       "offset": [
        0,
        2.6,
        0.02
       ],
       "color": "#3a3430"
      }
     ],
     "material": "Models/Materials/Ground"
    }
   ],
   "position": [
    0,
    0,
    1.5
   ]
  },
  {
   "name": "Embers",
   "position": [
    0,
    0.2,
    1.4
   ],
   "components": [
    {
     "type": "ParticleSystem",
     "duration": 1,
     "loop": true,
     "rate": 5,
     "bursts": [
      {
       "time": 0,
       "count": 3
      }
     ],
     "radius": 0.6,
     "direction": [
      0,
      1,
      0
     ],
     "spread": 20,
     "lifetime": [
      1,
      1.6
     ],
     "startSpeed": [
      0.3,
      0.7
     ],
     "startSize": [
      0.06,
      0.12
     ],
     "startColor": "#ff6040",
     "colorOverLife": [
      "#ffffff00",
      "#ffffffc0",
      "#ffffff00"
     ]
    }
   ]
  }
 ]
}
