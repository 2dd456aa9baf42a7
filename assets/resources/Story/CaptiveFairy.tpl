{
 "name": "CaptiveFairy",
 "components": [
  {
   "type": "BoxCollider",
   "isTrigger": true,
   "center": [
    0,
    1,
    0
   ],
   "size": [
    3.2,
    2,
    3.2
   ]
  },
  {
   "type": "Story_Fairy",
   "lockedGo": {
    "$ref": "Seal"
   },
   "fairy": {
    "$ref": "Fairy"
   },
   "targetAnima": {
    "$ref": "Fairy"
   }
  }
 ],
 "children": [
  {
   "name": "Pedestal",
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": [
      {
       "shape": "cylinder",
       "size": [
        1.8,
        0.3,
        1.8
       ],
       "offset": [
        0,
        0.15,
        0
       ],
       "color": "#6f6a78",
       "segments": 12
      },
      {
       "shape": "cylinder",
       "size": [
        1.5,
        0.2,
        1.5
       ],
       "offset": [
        0,
        0.4,
        0
       ],
       "color": "#8a8494",
       "segments": 12
      },
      {
       "shape": "cylinder",
       "size": [
        1.2,
        0.04,
        1.2
       ],
       "offset": [
        0,
        0.52,
        0
       ],
       "color": "#7fd0ff",
       "segments": 12
      }
     ],
     "material": "Models/Materials/Avatar"
    },
    {
     "type": "BoxCollider",
     "center": [
      0,
      0.25,
      0
     ],
     "size": [
      1.8,
      0.5,
      1.8
     ]
    }
   ]
  },
  {
   "name": "Seal",
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": [
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        0.0,
        1.25,
        0.62
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        0.364,
        1.25,
        0.502
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        0.59,
        1.25,
        0.192
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        0.59,
        1.25,
        -0.192
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        0.364,
        1.25,
        -0.502
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        0.0,
        1.25,
        -0.62
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        -0.364,
        1.25,
        -0.502
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        -0.59,
        1.25,
        -0.192
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        -0.59,
        1.25,
        0.192
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "box",
       "size": [
        0.06,
        1.5,
        0.06
       ],
       "offset": [
        -0.364,
        1.25,
        0.502
       ],
       "color": "#8fd8ff"
      },
      {
       "shape": "cylinder",
       "size": [
        1.42,
        0.08,
        1.42
       ],
       "offset": [
        0,
        0.5,
        0
       ],
       "color": "#5ab8e8",
       "segments": 16
      },
      {
       "shape": "cylinder",
       "size": [
        1.42,
        0.08,
        1.42
       ],
       "offset": [
        0,
        2.0,
        0
       ],
       "color": "#5ab8e8",
       "segments": 16
      },
      {
       "shape": "cone",
       "size": [
        1.5,
        0.5,
        1.5
       ],
       "offset": [
        0,
        2.28,
        0
       ],
       "color": "#3f8fc0",
       "segments": 10
      }
     ],
     "material": "Models/Materials/Seal"
    }
   ]
  },
  {
   "name": "Fairy",
   "position": [
    0,
    1.25,
    0
   ],
   "components": [
    {
     "type": "Model",
     "model": "Models/Fairy/Fairy"
    },
    {
     "type": "Animator",
     "controller": "Models/Fairy/CaptiveFairy"
    }
   ],
   "children": [
    {
     "name": "forcusPos",
     "position": [
      0,
      0.02,
      0
     ]
    },
    {
     "name": "cameraPos",
     "position": [
      0.22,
      0.14,
      1.25
     ]
    }
   ]
  }
 ]
}
