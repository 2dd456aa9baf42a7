{
 "name": "Door_Open_Buff03",
 "children": [
  {
   "name": "Veil",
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
      "color": "#ffa04070"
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
    0.9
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
     "startColor": "#ffa040",
     "sizeOverLife": [
      0.4,
      1
     ],
     "colorOverLife": [
      "#ffffff00",
      "#ffffffd0",
      "#ffffff00"
     ]
    }
   ]
  },
  {
   "name": "Motes",
   "position": [
    0,
    0.1,
    1.4
   ],
   "components": [
    {
     "type": "ParticleSystem",
     "duration": 1,
     "loop": true,
     "rate": 26,
     "shape": "ring",
     "radius": 0.9,
     "direction": [
      0,
      1,
      0
     ],
     "spread": 8,
     "lifetime": [
      0.8,
      1.4
     ],
     "startSpeed": [
      1.0,
      2.2
     ],
     "startSize": [
      0.08,
      0.18
     ],
     "startColor": [
      "#ffa040",
      "#ffffff"
     ],
     "sizeOverLife": [
      1,
      0.2
     ],
     "colorOverLife": [
      "#ffffffff",
      "#ffffffff",
      "#ffffff00"
     ]
    }
   ]
  },
  {
   "name": "Glow",
   "position": [
    0,
    1.5,
    1.3
   ],
   "components": [
    {
     "type": "ParticleSystem",
     "duration": 0.8,
     "loop": true,
     "rate": 6,
     "lifetime": 0.9,
     "startSpeed": 0,
     "startSize": [
      2.2,
      2.8
     ],
     "startColor": "#ffa04050",
     "colorOverLife": [
      "#ffffff00",
      "#ffffffff",
      "#ffffff00"
     ]
    }
   ]
  }
 ]
}