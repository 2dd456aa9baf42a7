{
 "name": "UI_Dialog",
 "active": false,
 "components": [
  {
   "type": "Canvas",
   "sortingOrder": 120
  },
  {
   "type": "UI_EventReceiver",
   "m_bg": {
    "$ref": "Bg"
   }
  }
 ],
 "children": [
  {
   "name": "Bg",
   "components": [
    {
     "type": "RectTransform",
     "stretch": true
    },
    {
     "type": "RawImage",
     "color": [
      0,
      0,
      0,
      0
     ],
     "raycastTarget": false
    }
   ]
  },
  {
   "name": "Panel",
   "components": [
    {
     "type": "RectTransform",
     "anchorMin": [
      0.5,
      0.5
     ],
     "anchorMax": [
      0.5,
      0.5
     ],
     "anchoredPosition": [
      0,
      120
     ],
     "sizeDelta": [
      1500,
      200
     ]
    },
    {
     "type": "Image",
     "color": [
      0.05,
      0.06,
      0.09,
      0.86
     ],
     "raycastTarget": false
    }
   ],
   "children": [
    {
     "name": "Text",
     "components": [
      {
       "type": "RectTransform",
       "anchorMin": [
        0,
        0
       ],
       "anchorMax": [
        1,
        1
       ],
       "offsetMin": [
        30,
        10
       ],
       "offsetMax": [
        -30,
        -10
       ]
      },
      {
       "type": "Text",
       "text": "",
       "fontSize": 46,
       "alignment": "MiddleCenter",
       "color": "#F2D27A",
       "outlineColor": [
        0.02,
        0.02,
        0.04,
        0.9
       ],
       "outlineWidth": 3,
       "raycastTarget": false
      }
     ]
    }
   ]
  }
 ]
}