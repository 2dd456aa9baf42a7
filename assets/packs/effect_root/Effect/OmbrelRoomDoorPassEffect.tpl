{
 "name": "OmbrelRoomDoorPassEffect",
 "children": [
  {
   "name": "Veil",
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": {
      "shape": "box",
      "size": [
       3.0,
       2.1,
       0.06
      ],
      "offset": [
       0,
       1.05,
       0
      ],
      "color": "#60e0ff70"
     },
     "material": "Material/DoorGlow",
     "castShadows": false
    }
   ]
  },
  {
   "name": "Ring",
   "position": [
    0,
    0.04,
    0
   ],
   "components": [
    {
     "type": "ParticleSystem",
     "duration": 1.2,
     "loop": true,
     "bursts": [
      {
       "time": 0,
       "count": 1
      }
     ],
     "lifetime": 1.2,
     "startSpeed": 0,
     "startSize": 2.6,
     "space": "local",
     "facing": "ground",
     "sprite": "ring",
     "startColor": "#80f0ff",
     "sizeOverLife": [
      0.4,
      1
     ]
    }
   ]
  }
 ]
}
