{
 "name": "ValkyrieStatue",
 "components": [
  {
   "type": "Story_Valkyrie",
   "stoneRender": {
    "$ref": "Figure/Stone"
   },
   "valkyrie": {
    "$ref": "Figure/Valkyrie"
   },
   "valkyrieChiBang": {
    "$ref": "Figure/Valkyrie/Wings"
   }
  },
  {
   "type": "BoxCollider",
   "center": [
    0,
    1.2,
    0
   ],
   "size": [
    1.5,
    2.4,
    1.5
   ]
  }
 ],
 "children": [
  {
   "name": "Plinth",
   "components": [
    {
     "type": "MeshRenderer",
     "mesh": [
      {
       "shape": "box",
       "size": [
        1.5,
        0.5,
        1.5
       ],
       "offset": [
        0,
        0.25,
        0
       ],
       "color": "#716c78"
      },
      {
       "shape": "box",
       "size": [
        1.3,
        0.1,
        1.3
       ],
       "offset": [
        0,
        0.55,
        0
       ],
       "color": "#8a8494"
      },
      {
       "shape": "box",
       "size": [
        1.62,
        0.08,
        1.62
       ],
       "offset": [
        0,
        0.04,
        0
       ],
       "color": "#5e5966"
      }
     ],
     "material": "Models/Materials/Avatar"
    }
   ]
  },
  {
   "name": "Figure",
   "position": [
    0,
    0.6,
    0
   ],
   "children": [
    {
     "name": "Stone",
     "scale": 1.05,
     "position": [
      0,
      -0.03,
      0
     ],
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": [
        {
         "shape": "box",
         "size": [
          0.16,
          0.8,
          0.18
         ],
         "offset": [
          -0.12,
          0.4,
          0
         ],
         "color": "#8d8a92"
        },
        {
         "shape": "box",
         "size": [
          0.16,
          0.8,
          0.18
         ],
         "offset": [
          0.12,
          0.4,
          0
         ],
         "color": "#8d8a92"
        },
        {
         "shape": "cone",
         "size": [
          0.7,
          0.55,
          0.6
         ],
         "offset": [
          0,
          0.95,
          0
         ],
         "color": "#8d8a92",
         "segments": 8,
         "rotation": [
          180,
          0,
          0
         ]
        },
        {
         "shape": "box",
         "size": [
          0.46,
          0.5,
          0.28
         ],
         "offset": [
          0,
          1.35,
          0
         ],
         "color": "#8d8a92"
        },
        {
         "shape": "box",
         "size": [
          0.5,
          0.1,
          0.3
         ],
         "offset": [
          0,
          1.12,
          0
         ],
         "color": "#8d8a92"
        },
        {
         "shape": "box",
         "size": [
          0.14,
          0.5,
          0.14
         ],
         "offset": [
          -0.32,
          1.36,
          0.02
         ],
         "color": "#8d8a92",
         "rotation": [
          0,
          0,
          10
         ]
        },
        {
         "shape": "box",
         "size": [
          0.14,
          0.5,
          0.14
         ],
         "offset": [
          0.32,
          1.36,
          0.02
         ],
         "color": "#8d8a92",
         "rotation": [
          0,
          0,
          -10
         ]
        },
        {
         "shape": "box",
         "size": [
          0.56,
          0.12,
          0.32
         ],
         "offset": [
          0,
          1.62,
          0
         ],
         "color": "#8d8a92"
        },
        {
         "shape": "sphere",
         "size": [
          0.26,
          0.3,
          0.26
         ],
         "offset": [
          0,
          1.84,
          0
         ],
         "color": "#8d8a92",
         "segments": 8
        },
        {
         "shape": "box",
         "size": [
          0.3,
          0.22,
          0.12
         ],
         "offset": [
          0,
          1.8,
          -0.12
         ],
         "color": "#8d8a92"
        },
        {
         "shape": "cone",
         "size": [
          0.3,
          0.2,
          0.3
         ],
         "offset": [
          0,
          2.02,
          0
         ],
         "color": "#8d8a92",
         "segments": 8
        },
        {
         "shape": "box",
         "size": [
          0.04,
          0.2,
          0.14
         ],
         "offset": [
          -0.16,
          2.02,
          0
         ],
         "color": "#8d8a92",
         "rotation": [
          0,
          0,
          25
         ]
        },
        {
         "shape": "box",
         "size": [
          0.04,
          0.2,
          0.14
         ],
         "offset": [
          0.16,
          2.02,
          0
         ],
         "color": "#8d8a92",
         "rotation": [
          0,
          0,
          -25
         ]
        },
        {
         "shape": "cylinder",
         "size": [
          0.05,
          2.4,
          0.05
         ],
         "offset": [
          0.42,
          1.2,
          0.12
         ],
         "color": "#8d8a92",
         "segments": 6
        },
        {
         "shape": "cone",
         "size": [
          0.12,
          0.3,
          0.05
         ],
         "offset": [
          0.42,
          2.5,
          0.12
         ],
         "color": "#8d8a92",
         "segments": 4
        },
        {
         "shape": "cylinder",
         "size": [
          0.5,
          0.06,
          0.5
         ],
         "offset": [
          -0.46,
          1.3,
          0.12
         ],
         "color": "#8d8a92",
         "segments": 10,
         "rotation": [
          0,
          0,
          90
         ]
        }
       ],
       "material": "Models/Materials/Stone"
      }
     ]
    },
    {
     "name": "Valkyrie",
     "components": [
      {
       "type": "MeshRenderer",
       "mesh": [
        {
         "shape": "box",
         "size": [
          0.16,
          0.8,
          0.18
         ],
         "offset": [
          -0.12,
          0.4,
          0
         ],
         "color": "#c9ccd6"
        },
        {
         "shape": "box",
         "size": [
          0.16,
          0.8,
          0.18
         ],
         "offset": [
          0.12,
          0.4,
          0
         ],
         "color": "#c9ccd6"
        },
        {
         "shape": "cone",
         "size": [
          0.7,
          0.55,
          0.6
         ],
         "offset": [
          0,
          0.95,
          0
         ],
         "color": "#3f4f8a",
         "segments": 8,
         "rotation": [
          180,
          0,
          0
         ]
        },
        {
         "shape": "box",
         "size": [
          0.46,
          0.5,
          0.28
         ],
         "offset": [
          0,
          1.35,
          0
         ],
         "color": "#c9ccd6"
        },
        {
         "shape": "box",
         "size": [
          0.5,
          0.1,
          0.3
         ],
         "offset": [
          0,
          1.12,
          0
         ],
         "color": "#d8b25a"
        },
        {
         "shape": "box",
         "size": [
          0.14,
          0.5,
          0.14
         ],
         "offset": [
          -0.32,
          1.36,
          0.02
         ],
         "color": "#c9ccd6",
         "rotation": [
          0,
          0,
          10
         ]
        },
        {
         "shape": "box",
         "size": [
          0.14,
          0.5,
          0.14
         ],
         "offset": [
          0.32,
          1.36,
          0.02
         ],
         "color": "#c9ccd6",
         "rotation": [
          0,
          0,
          -10
         ]
        },
        {
         "shape": "box",
         "size": [
          0.56,
          0.12,
          0.32
         ],
         "offset": [
          0,
          1.62,
          0
         ],
         "color": "#d8b25a"
        },
        {
         "shape": "sphere",
         "size": [
          0.26,
          0.3,
          0.26
         ],
         "offset": [
          0,
          1.84,
          0
         ],
         "color": "#f1d2b8",
         "segments": 8
        },
        {
         "shape": "box",
         "size": [
          0.3,
          0.22,
          0.12
         ],
         "offset": [
          0,
          1.8,
          -0.12
         ],
         "color": "#e8d9a0"
        },
        {
         "shape": "cone",
         "size": [
          0.3,
          0.2,
          0.3
         ],
         "offset": [
          0,
          2.02,
          0
         ],
         "color": "#d8b25a",
         "segments": 8
        },
        {
         "shape": "box",
         "size": [
          0.04,
          0.2,
          0.14
         ],
         "offset": [
          -0.16,
          2.02,
          0
         ],
         "color": "#f5f2ea",
         "rotation": [
          0,
          0,
          25
         ]
        },
        {
         "shape": "box",
         "size": [
          0.04,
          0.2,
          0.14
         ],
         "offset": [
          0.16,
          2.02,
          0
         ],
         "color": "#f5f2ea",
         "rotation": [
          0,
          0,
          -25
         ]
        },
        {
         "shape": "cylinder",
         "size": [
          0.05,
          2.4,
          0.05
         ],
         "offset": [
          0.42,
          1.2,
          0.12
         ],
         "color": "#8a6a3a",
         "segments": 6
        },
        {
         "shape": "cone",
         "size": [
          0.12,
          0.3,
          0.05
         ],
         "offset": [
          0.42,
          2.5,
          0.12
         ],
         "color": "#d8b25a",
         "segments": 4
        },
        {
         "shape": "cylinder",
         "size": [
          0.5,
          0.06,
          0.5
         ],
         "offset": [
          -0.46,
          1.3,
          0.12
         ],
         "color": "#d8b25a",
         "segments": 10,
         "rotation": [
          0,
          0,
          90
         ]
        }
       ],
       "material": "Models/Materials/Avatar"
      }
     ],
     "children": [
      {
       "name": "Wings",
       "components": [
        {
         "type": "MeshRenderer",
         "mesh": [
          {
           "shape": "box",
           "size": [
            0.05,
            0.9,
            0.5
           ],
           "offset": [
            -0.32,
            1.55,
            -0.28
           ],
           "color": "#fbf6e8",
           "rotation": [
            20,
            -30,
            25
           ],
           "twoSided": true
          },
          {
           "shape": "box",
           "size": [
            0.05,
            0.9,
            0.5
           ],
           "offset": [
            0.32,
            1.55,
            -0.28
           ],
           "color": "#fbf6e8",
           "rotation": [
            20,
            30,
            -25
           ],
           "twoSided": true
          },
          {
           "shape": "box",
           "size": [
            0.04,
            0.7,
            0.36
           ],
           "offset": [
            -0.5,
            1.3,
            -0.42
           ],
           "color": "#f3ead2",
           "rotation": [
            30,
            -40,
            40
           ],
           "twoSided": true
          },
          {
           "shape": "box",
           "size": [
            0.04,
            0.7,
            0.36
           ],
           "offset": [
            0.5,
            1.3,
            -0.42
           ],
           "color": "#f3ead2",
           "rotation": [
            30,
            40,
            -40
           ],
           "twoSided": true
          }
         ],
         "material": "Models/Materials/ValkyrieWings"
        }
       ]
      },
      {
       "name": "forcusPos",
       "position": [
        0,
        1.78,
        0
       ]
      },
      {
       "name": "cameraPos",
       "position": [
        0.25,
        1.95,
        1.3
       ]
      }
     ]
    }
   ]
  }
 ]
}
