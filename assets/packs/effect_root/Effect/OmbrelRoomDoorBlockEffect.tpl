{
 "name": "OmbrelRoomDoorBlockEffect",
 "children": [
  {
   "name": "Embers",
   "position": [
    0,
    0.04,
    0
   ],
   "components": [
    {
     "type": "ParticleSystem",
     "duration": 1.6,
     "loop": true,
     "bursts": [
      {
       "time": 0,
       "count": 1
      }
     ],
     "lifetime": 1.6,
     "startSpeed": 0,
     "startSize": 2.2,
     "space": "local",
     "facing": "ground",
     "sprite": "ring",
     "startColor": "#ff5030",
     "sizeOverLife": [
      0.5,
      1
     ]
    }
   ]
  },
  {
   "name": "Bar0",
   "position": [
    -1.2,
    0,
    0
   ],
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": {
      "shape": "box",
      "size": [
       0.16,
       2.1,
       0.16
      ],
      "offset": [
       0,
       1.05,
       0
      ],
      "color": "#ff4030e0"
     },
     "material": "Material/DoorGlow",
     "castShadows": false
    }
   ]
  },
  {
   "name": "Bar1",
   "position": [
    -0.6,
    0,
    0
   ],
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": {
      "shape": "box",
      "size": [
       0.16,
       2.1,
       0.16
      ],
      "offset": [
       0,
       1.05,
       0
      ],
      "color": "#ff4030e0"
     },
     "material": "Material/DoorGlow",
     "castShadows": false
    }
   ]
  },
  {
   "name": "Bar2",
   "position": [
    0.0,
    0,
    0
   ],
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": {
      "shape": "box",
      "size": [
       0.16,
       2.1,
       0.16
      ],
      "offset": [
       0,
       1.05,
       0
      ],
      "color": "#ff4030e0"
     },
     "material": "Material/DoorGlow",
     "castShadows": false
    }
   ]
  },
  {
   "name": "Bar3",
   "position": [
    0.5999999999999999,
    0,
    0
   ],
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": {
      "shape": "box",
      "size": [
       0.16,
       2.1,
       0.16
      ],
      "offset": [
       0,
       1.05,
       0
      ],
      "color": "#ff4030e0"
     },
     "material": "Material/DoorGlow",
     "castShadows": false
    }
   ]
  },
  {
   "name": "Bar4",
   "position": [
    1.2,
    0,
    0
   ],
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": {
      "shape": "box",
      "size": [
       0.16,
       2.1,
       0.16
      ],
      "offset": [
       0,
       1.05,
       0
      ],
      "color": "#ff4030e0"
     },
     "material": "Material/DoorGlow",
     "castShadows": false
    }
   ]
  }
 ]
}
