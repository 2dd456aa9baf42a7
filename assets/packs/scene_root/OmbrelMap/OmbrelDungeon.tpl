{
 "name": "OmbrelDungeon",
 "active": false,
 "components": [
  {
   "type": "OmbrelDungeonGeneration",
   "mapHeigh": 5,
   "mapWidth": 10,
   "maxRoomCount": 20,
   "OmbrelRoomSize": 20.0,
   "prefabName": "Ombrel",
   "roomYOffset": 0.5,
   "smallMapItemLength": 26,
   "twinkleSpeed": 6,
   "prossibilityToEnd": 50,
   "smallRotationRoot": {
    "$ref": "SmallMap/Frame/Rotation"
   },
   "smallMapRoot": {
    "$ref": "SmallMap/Frame/Rotation/Root"
   },
   "smallMapItem": {
    "$ref": "SmallMap/Frame/Rotation/Root/Item"
   }
  }
 ],
 "children": [
  {
   "name": "SmallMap",
   "components": [
    {
     "type": "Canvas",
     "sortingOrder": 30
    }
   ],
   "children": [
    {
     "name": "Frame",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        1,
        0
       ],
       "anchorMax": [
        1,
        0
       ],
       "pivot": [
        0.5,
        0.5
       ],
       "anchoredPosition": [
        -150,
        125
       ],
       "sizeDelta": [
        260,
        190
       ]
      },
      {
       "type": "Image",
       "color": [
        0.04,
        0.05,
        0.08,
        0.55
       ],
       "raycastTarget": false
      }
     ],
     "children": [
      {
       "name": "Rotation",
       "components": [
        {
         "type": "RectTransform",
         "sizeDelta": [
          10,
          10
         ]
        }
       ],
       "children": [
        {
         "name": "Root",
         "components": [
          {
           "type": "RectTransform",
           "sizeDelta": [
            10,
            10
           ]
          }
         ],
         "children": [
          {
           "name": "Item",
           "active": false,
           "components": [
            {
             "type": "RectTransform",
             "sizeDelta": [
              22,
              22
             ]
            },
            {
             "type": "Image",
             "color": [
              1,
              1,
              1,
              1
             ],
             "raycastTarget": false
            }
           ]
          }
         ]
        }
       ]
      },
      {
       "name": "You",
       "components": [
        {
         "type": "RectTransform",
         "sizeDelta": [
          8,
          8
         ]
        },
        {
         "type": "Image",
         "color": [
          1,
          0.9,
          0.3,
          1
         ],
         "raycastTarget": false
        }
       ]
      }
     ]
    }
   ]
  }
 ]
}
